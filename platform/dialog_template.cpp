#include "platform/dialog_template.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "platform/resources.h"

namespace platform {
namespace {

struct Named {
  std::string_view word;
  std::uint32_t value;
};

constexpr std::array<std::pair<std::string_view, ControlKind>, 13> kKinds{{
    {"PUSHBUTTON", ControlKind::PushButton},
    {"DEFPUSHBUTTON", ControlKind::DefPushButton},
    {"ICONBUTTON", ControlKind::IconButton},
    {"CHECKBOX", ControlKind::CheckBox},
    {"RADIOBUTTON", ControlKind::RadioButton},
    {"GROUPBOX", ControlKind::GroupBox},
    {"LTEXT", ControlKind::LText},
    {"CTEXT", ControlKind::CText},
    {"RTEXT", ControlKind::RText},
    {"FRAME", ControlKind::Frame},
    {"EDIT", ControlKind::Edit},
    {"LISTBOX", ControlKind::ListBox},
    {"COMBOBOX", ControlKind::ComboBox},
}};

constexpr std::array<Named, 24> kControlStyles{{
    {"tabstop", kTabStop},       {"group", kGroup},
    {"border", kBorder},         {"vscroll", kVScroll},
    {"hscroll", kHScroll},       {"disabled", kDisabled},
    {"hidden", kHidden},         {"multiline", kMultiLine},
    {"wantreturn", kWantReturn}, {"autohscroll", kAutoHScroll},
    {"autovscroll", kAutoVScroll}, {"readonly", kReadOnly},
    {"notify", kNotify},         {"sort", kSort},
    {"nointegralheight", kNoIntegralHeight}, {"usetabstops", kUseTabStops},
    {"noprefix", kNoPrefix},     {"grayrect", kGrayRect},
    {"blackframe", kBlackFrame}, {"nowordwrap", kNoWordWrap},
    {"oemconvert", kOemConvert}, {"uppercase", kUpperCase},
    {"password", kPassword},     {"grayframe", kGrayFrame},
}};

constexpr std::array<Named, 7> kDialogStyles{{
    {"popup", kPopup}, {"caption", kCaption}, {"sysmenu", kSysMenu},
    {"modalframe", kModalFrame}, {"dlgframe", kDlgFrame}, {"visible", kVisible}, {"center", kCenter},
}};

// Splits a line into words; "quoted text" is one word without its quotes,
// with "" standing for one quote character.
std::vector<std::string> Words(std::string_view line, bool* ok) {
  std::vector<std::string> out;
  *ok = true;
  std::size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            word += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        word += line[i++];
      }
      if (!closed) *ok = false;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
    }
    out.push_back(std::move(word));
  }
  return out;
}

bool Number(const std::string& s, int* out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && p == s.data() + s.size();
}

template <std::size_t N>
bool StyleWords(const std::array<Named, N>& table, const std::vector<std::string>& words, std::size_t from,
                std::uint32_t* style, std::string* bad) {
  for (std::size_t i = from; i < words.size(); ++i) {
    bool found = false;
    for (const Named& n : table)
      if (n.word == words[i]) {
        *style |= n.value;
        found = true;
      }
    if (!found) {
      *bad = words[i];
      return false;
    }
  }
  return true;
}

}  // namespace

const ControlTemplate* DialogTemplate::Find(int id) const {
  for (const ControlTemplate& c : controls)
    if (c.id == id) return &c;
  return nullptr;
}

std::optional<DialogTemplate> ParseDialogTemplate(std::string_view text, std::string* error) {
  DialogTemplate t;
  bool haveHeader = false;
  int lineNo = 0;
  auto fail = [&](const std::string& why) -> std::optional<DialogTemplate> {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    bool ok = true;
    std::vector<std::string> w = Words(line, &ok);
    if (!ok) return fail("unterminated text");
    if (w.empty() || w[0][0] == '#') continue;
    const std::string& key = w[0];
    if (key == "DIALOG") {
      if (w.size() != 6 || !Number(w[2], &t.x) || !Number(w[3], &t.y) || !Number(w[4], &t.cx) ||
          !Number(w[5], &t.cy))
        return fail("DIALOG name x y cx cy");
      t.name = w[1];
      haveHeader = true;
    } else if (key == "CAPTION") {
      if (w.size() != 2) return fail("CAPTION \"text\"");
      t.caption = w[1];
    } else if (key == "STYLE") {
      std::string bad;
      t.style = 0;
      if (!StyleWords(kDialogStyles, w, 1, &t.style, &bad)) return fail("unknown style " + bad);
    } else if (key == "FONT") {
      if (w.size() != 3 || !Number(w[1], &t.fontPoints)) return fail("FONT points \"face\"");
      t.fontFace = w[2];
    } else {
      ControlTemplate c;
      bool known = false;
      for (const auto& [word, kind] : kKinds)
        if (word == key) {
          c.kind = kind;
          known = true;
        }
      if (!known) return fail("unknown control " + key);
      if (w.size() < 7 || !Number(w[1], &c.id) || !Number(w[3], &c.x) || !Number(w[4], &c.y) ||
          !Number(w[5], &c.cx) || !Number(w[6], &c.cy))
        return fail(key + " id \"text\" x y cx cy styles...");
      c.text = w[2];
      std::string bad;
      if (!StyleWords(kControlStyles, w, 7, &c.style, &bad)) return fail("unknown style " + bad);
      t.controls.push_back(std::move(c));
    }
  }
  if (!haveHeader) return fail("no DIALOG line");
  return t;
}

std::optional<DialogTemplate> LoadDialogTemplate(std::string_view name) {
  std::optional<std::string> text = LoadResource(ResourceKind::Dialog, name);
  if (!text) return std::nullopt;
  return ParseDialogTemplate(*text);
}

}  // namespace platform

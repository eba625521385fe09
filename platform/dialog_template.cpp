/*
 * Turns the text of a dialog template into a DialogTemplate value, or into one error message at
 * the first bad line. ParseDialogTemplate walks the text line by line, Words cuts a line into
 * words, and the first word decides whether the line sets a dialog property or adds a control.
 * Style words are looked up in constant tables that also say which control kinds accept them.
 * Nothing is kept between calls, and a failure discards everything parsed so far.
 */
#include "platform/dialog_template.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace platform {
namespace {

struct Named {
  std::string_view word;
  std::uint32_t value;
};

// Matched exactly, upper case included, against a line's first word. The size is written out: with
// fewer rows than it says, the leftover entries would have an empty word, which a line starting
// with "" would match.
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

// The control kinds, one bit each, for saying which kinds take a word.
constexpr std::uint32_t KindBit(ControlKind k) { return 1u << static_cast<int>(k); }
// Bits follow the order of ControlKind, so the five buttons, values 0 to 4, give 1 + 2 + 4 + 8 +
// 16 = 31. GroupBox, value 5, is outside the mask, which is why tabstop is refused on a GROUPBOX.
constexpr std::uint32_t kButtons = KindBit(ControlKind::PushButton) | KindBit(ControlKind::DefPushButton) |
                                   KindBit(ControlKind::IconButton) | KindBit(ControlKind::CheckBox) |
                                   KindBit(ControlKind::RadioButton);
constexpr std::uint32_t kTexts = KindBit(ControlKind::LText) | KindBit(ControlKind::CText) | KindBit(ControlKind::RText);
constexpr std::uint32_t kEdit = KindBit(ControlKind::Edit);
constexpr std::uint32_t kList = KindBit(ControlKind::ListBox);
constexpr std::uint32_t kCombo = KindBit(ControlKind::ComboBox);
constexpr std::uint32_t kFrame = KindBit(ControlKind::Frame);
constexpr std::uint32_t kAllKinds = ~0u;

// A control style word, the kinds that take it, and for edits whether it
// needs the multi-line form (or is only for the single-line one).
struct ControlWord {
  std::string_view word;
  std::uint32_t value;
  std::uint32_t kinds;
  // Consulted for edits alone: vscroll is marked Multi, yet a LISTBOX or COMBOBOX takes it on its
  // kind bit.
  enum class Lines { Any, Multi, Single } lines = Lines::Any;
};

using Lines = ControlWord::Lines;
constexpr std::array<ControlWord, 23> kControlStyles{{
    {"tabstop", kTabStop, kButtons | kEdit | kList | kCombo},
    {"group", kGroup, kAllKinds},
    {"border", kBorder, kEdit | kList},
    {"vscroll", kVScroll, kEdit | kList | kCombo, Lines::Multi},
    {"hscroll", kHScroll, kEdit | kList, Lines::Multi},
    {"disabled", kDisabled, kAllKinds},
    {"hidden", kHidden, kAllKinds},
    {"multiline", kMultiLine, kEdit},
    {"wantreturn", kWantReturn, kEdit, Lines::Multi},
    {"autohscroll", kAutoHScroll, kEdit},
    {"autovscroll", kAutoVScroll, kEdit, Lines::Multi},
    {"readonly", kReadOnly, kEdit},
    {"notify", kNotify, kList},
    {"sort", kSort, kList | kCombo},
    {"nointegralheight", kNoIntegralHeight, kList},
    {"usetabstops", kUseTabStops, kList},
    {"noprefix", kNoPrefix, kTexts},
    {"grayrect", kGrayRect, kFrame},
    {"blackframe", kBlackFrame, kFrame},
    {"grayframe", kGrayFrame, kFrame},
    {"nowordwrap", kNoWordWrap, KindBit(ControlKind::LText)},
    {"uppercase", kUpperCase, kEdit},
    {"password", kPassword, kEdit, Lines::Single},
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
    // The cast matters for Windows-1252 letters above 127: where char is signed they are negative,
    // and isspace is undefined for such values.
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    std::string word;
    // A quote opens quoted text only at the start of a word; in a"b it is an ordinary character.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          // The pair has to be tested before the closing quote. "say ""hi""" yields say "hi",
          // while "abc"" ends in a pair, never closes and is reported as unterminated.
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
    // An empty quoted text is pushed too, so a control with "" for its text keeps its coordinates
    // at the expected positions.
    out.push_back(std::move(word));
  }
  return out;
}

// Succeeds only if the whole word is a decimal int: 12 and -1 pass; an empty word, 12a, +5 and a
// value too big for int do not.
bool Number(const std::string& s, int* out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && p == s.data() + s.size();
}

// A control's id word: a number, or Name=number.
bool IdWord(const std::string& word, ControlTemplate* c, std::string* why) {
  std::size_t eq = word.find('=');
  // Without a name, any int is accepted, including -1 for a control that has no id.
  if (eq == std::string::npos) return Number(word, &c->id);
  c->name = word.substr(0, eq);
  auto identifierChar = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
  // The name becomes part of an identifier in generated code, so an empty name, a leading digit or
  // a character such as '-' must be refused here.
  if (c->name.empty() || std::isdigit(static_cast<unsigned char>(c->name[0])) ||
      !std::all_of(c->name.begin(), c->name.end(), identifierChar)) {
    *why = "control name \"" + c->name + "\" is no identifier";
    return false;
  }
  // Leaves *why empty on a bad number, as in Name=abc; the caller then reports the general form of
  // the line instead.
  if (!Number(word.substr(eq + 1), &c->id)) return false;
  if (c->id < 0) {
    *why = "named control " + c->name + " has no id";
    return false;
  }
  return true;
}

// Starts at word 1, past the STYLE keyword, and adds bits to *style, so the caller must clear it
// first. A repeated word changes nothing.
bool DialogStyleWords(const std::vector<std::string>& words, std::uint32_t* style, std::string* why) {
  for (std::size_t i = 1; i < words.size(); ++i) {
    auto it = std::find_if(kDialogStyles.begin(), kDialogStyles.end(), [&](const Named& n) { return n.word == words[i]; });
    if (it == kDialogStyles.end()) {
      *why = "unknown dialog style \"" + words[i] + "\"";
      return false;
    }
    *style |= it->value;
  }
  return true;
}

// The style words of a control line, each checked against the control's
// kind: a word that the kind does not take is refused, not ignored.
bool ControlStyleWords(const std::vector<std::string>& words, std::size_t from, ControlTemplate* c,
                       const std::string& kindWord, std::string* why) {
  // Acceptance is judged in a second pass, once all the bits are set, because whether an edit is
  // multi-line may be known only from a later word: "vscroll multiline" must pass just like
  // "multiline vscroll".
  std::vector<const ControlWord*> found;
  for (std::size_t i = from; i < words.size(); ++i) {
    auto it = std::find_if(kControlStyles.begin(), kControlStyles.end(),
                           [&](const ControlWord& w) { return w.word == words[i]; });
    if (it == kControlStyles.end()) {
      *why = "unknown style \"" + words[i] + "\"";
      return false;
    }
    c->style |= it->value;
    found.push_back(&*it);
  }
  for (const ControlWord* w : found) {
    bool multi = c->Has(kMultiLine);
    bool taken = (w->kinds & KindBit(c->kind)) != 0;
    if (taken && c->kind == ControlKind::Edit)
      taken = w->lines == Lines::Any || (w->lines == Lines::Multi) == multi;
    if (!taken) {
      std::string form = c->kind != ControlKind::Edit ? kindWord : multi ? "a multi-line EDIT" : "a single-line EDIT";
      *why = "style \"" + std::string(w->word) + "\" has no meaning for " + form;
      return false;
    }
  }
  return true;
}

}  // namespace

// Returns the first match in file order, since ids are not checked for duplicates, or null. The
// pointer goes into the controls vector and is invalidated when that vector reallocates or is
// destroyed.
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
    if (error) *error = "line " + std::to_string(lineNo) + (haveHeader ? " of " + t.name : std::string()) + ": " + why;
    return std::nullopt;
  };
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // A final newline leaves an empty view and ends the loop, so it does not count as a further
    // line.
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    bool ok = true;
    std::vector<std::string> w = Words(line, &ok);
    if (!ok) return fail("unterminated text");
    // An empty first word is fine to index, as a std::string yields a null character there; such a
    // line goes on to be refused as an unknown control.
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
      std::string why;
      // A STYLE line replaces the default popup, caption and sysmenu rather than adding to them;
      // STYLE alone leaves no bits set.
      t.style = 0;
      if (!DialogStyleWords(w, &t.style, &why)) return fail(why);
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
      std::string why;
      // The size test must come first, since it guards the indexing after it. Seven words are the
      // minimum: kind, id, text and four numbers, with styles from index 7 on.
      if (w.size() < 7 || !IdWord(w[1], &c, &why) || !Number(w[3], &c.x) || !Number(w[4], &c.y) ||
          !Number(w[5], &c.cx) || !Number(w[6], &c.cy))
        return fail(why.empty() ? key + " [Name=]id \"text\" x y cx cy styles..." : why);
      // Unnamed controls are exempt, or the second one in a template would count as a duplicate.
      if (!c.name.empty() && std::any_of(t.controls.begin(), t.controls.end(),
                                         [&](const ControlTemplate& o) { return o.name == c.name; }))
        return fail("control name " + c.name + " given twice");
      c.text = w[2];
      if (!ControlStyleWords(w, 7, &c, key, &why)) return fail(why);
      t.controls.push_back(std::move(c));
    }
  }
  if (!haveHeader) return fail("no DIALOG line");
  return t;
}

}  // namespace platform

/* A plain C program doing an export's work: it reads the client file once
 * in large blocks and writes the clients that are not deleted to a file
 * beside the output, flushed and renamed over it: a CSV table (the field
 * names as header, each field up to its NUL as UTF-8, quoted where it must
 * be, CR LF), or with --vcard one vCard 4.0 each (UID, FN, N, ORG, ADR,
 * TEL, NOTE; escaped, folded at 75 octets). For the benchmark to measure
 * the program against.
 * Usage: plain_export [--vcard] CLIENTFILE OUTPUT */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kRecord = 2300, kFields = 11 };
static const int kOffset[kFields] = {0, 41, 82, 123, 164, 187, 190, 201, 218, 235, 252};
static const int kWidth[kFields] = {41, 41, 41, 41, 23, 3, 11, 17, 17, 17, 2048};
/* Windows-1252 bytes 0x80 to 0x9F. */
static const unsigned short kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

static char* out;
static size_t used, room;

static void Put(const char* bytes, size_t n) {
  if (used + n > room) {
    room = (used + n) * 2;
    out = realloc(out, room);
  }
  memcpy(out + used, bytes, n);
  used += n;
}

static void PutUtf8(unsigned char b) {
  unsigned u = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b;
  char s[3];
  if (u < 0x80) {
    s[0] = (char)u;
    Put(s, 1);
  } else if (u < 0x800) {
    s[0] = (char)(0xC0 | (u >> 6)), s[1] = (char)(0x80 | (u & 0x3F));
    Put(s, 2);
  } else {
    s[0] = (char)(0xE0 | (u >> 12)), s[1] = (char)(0x80 | ((u >> 6) & 0x3F)), s[2] = (char)(0x80 | (u & 0x3F));
    Put(s, 3);
  }
}

/* A vCard line: NAME, then the fields' texts escaped (each after `parts`
 * separators of its own), folded at 75 octets. */
static char line[16384];
static size_t lineLength;

static void LineAdd(const char* s, size_t n) {
  if (lineLength + n < sizeof line) {
    memcpy(line + lineLength, s, n);
    lineLength += n;
  }
}

static void LineText(const unsigned char* text, size_t length) {
  char utf8[4];
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = text[i];
    if (c == ',' || c == ';' || c == '\\') {
      utf8[0] = '\\', utf8[1] = (char)c;
      LineAdd(utf8, 2);
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < length && text[i + 1] == '\n') ++i;
      LineAdd("\\n", 2);
    } else {
      const size_t before = used;
      PutUtf8(c);
      LineAdd(out + before, used - before);
      used = before;
    }
  }
}

static void LineEnd(void) {
  size_t at = 0, room = 75;
  while (lineLength - at > room) {
    size_t cut = at + room;
    while (cut > at && ((unsigned char)line[cut] & 0xC0) == 0x80) --cut;
    Put(line + at, cut - at);
    Put("\r\n ", 3);
    at = cut;
    room = 74;
  }
  Put(line + at, lineLength - at);
  Put("\r\n", 2);
  lineLength = 0;
}

static size_t Length(const unsigned char* record, int f) { return strnlen((const char*)record + kOffset[f], (size_t)kWidth[f]); }

static void Field(const char* name, const unsigned char* record, int f) {
  LineAdd(name, strlen(name));
  LineText(record + kOffset[f], Length(record, f));
  LineEnd();
}

static void Card(const unsigned char* record, long position) {
  char uid[80];
  Put("BEGIN:VCARD\r\nVERSION:4.0\r\n", 26);
  snprintf(uid, sizeof uid, "UID:urn:uuid:5f0c9e1a-7b3d-8a42-9c1e-%012lx\r\n", position);
  Put(uid, strlen(uid));
  Field("FN:", record, 0);
  Put("N:;;;;\r\n", 8);
  if (Length(record, 1)) Field("ORG:", record, 1);
  LineAdd("ADR;TYPE=work:;", 15);
  LineText(record + kOffset[3], Length(record, 3));
  for (int f = 2; f <= 6; ++f) {
    if (f != 3) LineText(record + kOffset[f], Length(record, f));
    LineAdd(";", 1);
  }
  LineEnd();
  if (Length(record, 7)) Field("TEL;VALUE=text;TYPE=work,voice:", record, 7);
  if (Length(record, 8)) Field("TEL;VALUE=text;TYPE=work,voice:", record, 8);
  if (Length(record, 9)) Field("TEL;VALUE=text;TYPE=work,fax:", record, 9);
  if (Length(record, 10)) Field("NOTE:", record, 10);
  Put("END:VCARD\r\n", 11);
}

int main(int argc, char** argv) {
  const int vcard = argc == 4 && strcmp(argv[1], "--vcard") == 0;
  if (argc != 3 + vcard) return 2;
  argv += vcard;
  const int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 1;
  long position = 0;
  if (!vcard) Put("Name,Company,Address1,Address2,City,State,Zip,Phone1,Phone2,Fax,Notes\r\n", 72);
  static unsigned char block[57 * kRecord];
  for (ssize_t n; (n = read(fd, block, sizeof block)) >= kRecord;) {
    for (ssize_t r = 0; r + kRecord <= n; r += kRecord, ++position) {
      const unsigned char* record = block + r;
      if (record[0] == '~' && record[41] == '~') continue;
      if (vcard) {
        Card(record, position);
        continue;
      }
      for (int f = 0; f < kFields; ++f) {
        const unsigned char* text = record + kOffset[f];
        const size_t length = strnlen((const char*)text, (size_t)kWidth[f]);
        const int quoted = memchr(text, ',', length) || memchr(text, '"', length) || memchr(text, '\r', length) ||
                           memchr(text, '\n', length);
        if (f) Put(",", 1);
        if (quoted) Put("\"", 1);
        for (size_t i = 0; i < length; ++i) {
          if (text[i] == '"') Put("\"", 1);
          PutUtf8(text[i]);
        }
        if (quoted) Put("\"", 1);
      }
      Put("\r\n", 2);
    }
  }
  close(fd);
  char temporary[4096];
  snprintf(temporary, sizeof temporary, "%s.part", argv[2]);
  const int to = open(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (to < 0 || write(to, out, used) != (ssize_t)used || fsync(to) != 0 || close(to) != 0) return 1;
  return rename(temporary, argv[2]) == 0 ? 0 : 1;
}

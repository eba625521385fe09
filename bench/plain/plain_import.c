/* A plain C program doing an import's work: it reads the client file, parses
 * a CSV table whose header names the client fields (quoted fields, CR LF),
 * makes a 2300-byte record of each row, appends the records to the client
 * file 128 KiB at a time and flushes it once. No meaning, no checks, no journal:
 * the least an import can do, for the benchmark to measure the program
 * against.
 * Usage: plain_import TABLE CLIENTFILE */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kRecord = 2300, kFields = 11, kMostRecords = 32767 };
static const int kOffset[kFields] = {0, 41, 82, 123, 164, 187, 190, 201, 218, 235, 252};
static const int kWidth[kFields] = {41, 41, 41, 41, 23, 3, 11, 17, 17, 17, 2048};
static const char* const kNames[kFields] = {"Name",  "Company", "Address1", "Address2", "City", "State",
                                            "Zip",   "Phone1",  "Phone2",   "Fax",      "Notes"};

static FILE* table;
static int Next(void) { return getc_unlocked(table); }

/* One field into `field` (at most `most` bytes kept); the byte that ended it. */
static int Field(char* field, int most, int* length) {
  int c = Next(), n = 0;
  if (c == '"') {
    for (;;) {
      c = Next();
      if (c == EOF) break;
      if (c == '"') {
        c = Next();
        if (c != '"') break;
      }
      if (n < most) field[n++] = (char)c;
    }
  } else {
    while (c != EOF && c != ',' && c != '\n' && c != '\r') {
      if (n < most) field[n++] = (char)c;
      c = Next();
    }
  }
  if (c == '\r') {
    c = Next();
    if (c != '\n') ungetc(c, table);
    c = '\n';
  }
  *length = n;
  return c;
}

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  table = fopen(argv[1], "rb");
  const int fd = open(argv[2], O_RDWR | O_CREAT, 0600);
  if (!table || fd < 0) return 1;
  /* The client file, read through once. */
  static unsigned char block[128 * 1024];
  long records = 0;
  for (ssize_t n; (n = read(fd, block, sizeof block)) > 0;) records += n;
  records /= kRecord;
  int columns[64], count = 0, length, c;
  char field[4096];
  do {
    c = Field(field, (int)sizeof field - 1, &length);
    field[length] = 0;
    columns[count] = -1;
    for (int f = 0; f < kFields; ++f)
      if (strcasecmp(field, kNames[f]) == 0) columns[count] = f;
    ++count;
  } while (c == ',' && count < 64);
  enum { kPerWrite = 57 };
  static unsigned char out[kPerWrite * kRecord];
  long added = 0, held = 0;
  int written = 1;
  while (c != EOF && records + added < kMostRecords) {
    unsigned char* record = out + held * kRecord;
    memset(record, 0, kRecord);
    int column = 0, any = 0;
    do {
      c = Field(field, (int)sizeof field, &length);
      const int f = column < count ? columns[column] : -1;
      if (f >= 0) {
        memcpy(record + kOffset[f], field, (size_t)(length < kWidth[f] - 1 ? length : kWidth[f] - 1));
        any = any || length > 0;
      }
      ++column;
    } while (c == ',');
    if (!any) continue;
    ++added;
    if (++held == kPerWrite || c == EOF) {
      written = written && pwrite(fd, out, (size_t)held * kRecord, (records + added - held) * kRecord) == held * kRecord;
      held = 0;
    }
  }
  if (held > 0) written = written && pwrite(fd, out, (size_t)held * kRecord, (records + added - held) * kRecord) == held * kRecord;
  const int flushed = fdatasync(fd) == 0;
  printf("Added %ld clients.\n", added);
  return written && flushed ? 0 : 1;
}

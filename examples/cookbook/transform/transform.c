/* transform: moves, turns, scales or mirrors everything the host passed and
 * answers it all.
 *   transform move DX DY [FILE]
 *   transform rotate CX CY DEGREES [FILE]     counter-clockwise about (CX, CY)
 *   transform scale CX CY FACTOR [FILE]       FACTOR above 0, about (CX, CY)
 *   transform mirror X1 Y1 X2 Y2 [FILE]       about the line through two points
 * FILE is JWC_TEMP.TXT beside the program unless given. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "jwwgaibu_c.h"

static const char* const kNames[] = {"move", "rotate", "scale", "mirror"};
static const int kValues[] = {2, 3, 3, 4}; /* how many numbers follow the name */

/* A finite decimal number written out in full, as the C++ and Python versions
 * take it: "-" the only sign, no blanks, no hexadecimal. */
static int number(const char* text, double* value) {
  char* end = NULL;
  if (!(*text == '-' || *text == '.' || (*text >= '0' && *text <= '9')) || strpbrk(text, "xX") != NULL) {
    return 0;
  }
  *value = strtod(text, &end);
  return *end == '\0' && isfinite(*value);
}

/* Why the last file operation failed, in the library's words: errno would be
 * the DLL's on Windows, not this program's. */
static const char* reason(jg_data* jg) {
  const char* text = "";
  jg_LastError(jg, &text);
  return text;
}

static int usage(void) {
  fprintf(stderr,
          "usage: transform move DX DY | rotate CX CY DEGREES | scale CX CY FACTOR | "
          "mirror X1 Y1 X2 Y2  [FILE]\n");
  return 2;
}

int main(int argc, char** argv) {
  int op = -1;
  for (int i = 0; argc >= 2 && i < 4; ++i) {
    if (strcmp(argv[1], kNames[i]) == 0) op = i;
  }
  if (op < 0) return usage();
  const int count = kValues[op];
  if (argc - 2 != count && argc - 2 != count + 1) return usage();
  double v[4] = {0.0, 0.0, 0.0, 0.0};
  for (int i = 0; i < count; ++i) {
    if (!number(argv[2 + i], &v[i])) {
      fprintf(stderr, "transform: \"%s\" is not a number\n", argv[2 + i]);
      return 2;
    }
  }
  if (op == 2 && !(v[2] > 0.0)) {
    fprintf(stderr, "transform: the factor must be above 0\n");
    return 2;
  }
  if (op == 3 && v[0] == v[2] && v[1] == v[3]) {
    fprintf(stderr, "transform: the mirror's two points must differ\n");
    return 2;
  }

  jg_data* jg = jg_new();
  if (jg == NULL) {
    fprintf(stderr, "transform: out of memory\n");
    return 1;
  }
  /* The host writes JWC_TEMP.TXT beside the tool and does not set the current
   * folder: the file is looked for there unless one is named. The library's
   * text lasts until the next call on the handle, so it is copied. */
  const char* named = argc - 2 > count ? argv[argc - 1] : jg_BesideExecutable(jg, "JWC_TEMP.TXT");
  char* file = malloc(strlen(named) + 1);
  if (file == NULL) {
    fprintf(stderr, "transform: out of memory\n");
    jg_free(jg);
    return 1;
  }
  strcpy(file, named);
  int rc = 0;
  if (!jg_OpenTempFile(jg, file)) {
    fprintf(stderr, "transform: cannot read %s: %s\n", file, reason(jg));
    rc = 1;
  } else {
    /* [answer] */
    /* Each operation returns how many entities it had to leave as they were
     * (their result would not be finite): an answer with those would be wrong. */
    int left = 0;
    switch (op) {
      case 0: left = jg_MoveAll(jg, v[0], v[1]); break;
      case 1: left = jg_RotateAll(jg, v[0], v[1], v[2]); break;
      case 2: left = jg_ScaleAll(jg, v[0], v[1], v[2]); break;
      default: left = jg_MirrorAll(jg, v[0], v[1], v[2], v[3]); break;
    }
    if (left != 0) {
      fprintf(stderr, "transform: %d entities would leave the range of numbers; nothing answered\n", left);
      rc = 1;
    } else {
      /* Everything back as stored, the lines of each of the host's polylines
       * again as one polyline. */
      jg_S_Init(jg);
      jg_S_EntAllp(jg, -1, -1, -1, -1, -1, -1, -1, 0);
      if (!jg_SaveTempFile(jg, file)) {
        fprintf(stderr, "transform: cannot write %s: %s\n", file, reason(jg));
        rc = 1;
      }
    }
    /* [answer] */
  }
  free(file);
  jg_free(jg);
  return rc;
}

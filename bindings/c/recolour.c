/* recolour IN OUT COLOUR: reads the exchange file IN, sends every entity back
 * in the colour COLOUR and writes the answer to OUT, as jgtool replay --col
 * does. Exit code 1 when a file cannot be read or written. */
#include <stdio.h>
#include <stdlib.h>

#include "jwwgaibu_c.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: recolour IN OUT COLOUR\n");
    return 2;
  }
  jg_data* jg = jg_new();
  int rc = 0;
  if (!jg_OpenTempFile(jg, argv[1])) {
    fprintf(stderr, "recolour: cannot read \"%s\"\n", argv[1]);
    rc = 1;
  } else {
    jg_S_Init(jg);
    jg_S_EntAll(jg, -1, -1, atoi(argv[3]), -1, -1, -1, -1, 0);
    if (!jg_SaveTempFile(jg, argv[2])) {
      fprintf(stderr, "recolour: cannot write \"%s\"\n", argv[2]);
      rc = 1;
    } else {
      printf("%d entities, %d command lines\n", jg_EntN(jg), jg_t_MemN(jg));
    }
  }
  jg_free(jg);
  return rc;
}

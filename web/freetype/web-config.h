/* Forced into every FreeType source of the web build: registers only the
   modules in ftmodule.h beside this file. */
#define FT_CONFIG_MODULES_H <ftmodule.h>

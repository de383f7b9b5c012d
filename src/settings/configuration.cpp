/*
 * Looks up display names by format code, so the table has to keep the order of OutputFormat.
 */
#include "settings/configuration.h"

namespace qnm {

const char* FormatName(int format) {
    static const char* const names[kFormatCount] = {"XGCC Asm", "SGCC Asm",      "Pure C",
                                                    "Drelnix",  "GNU as (m68k)", "C (GCC)"};
    return format >= 0 && format < kFormatCount ? names[format] : "";
}

}  // namespace qnm

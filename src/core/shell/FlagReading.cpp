/*
 * Decides whether a flag text reads as set, comparing it with Check_Set or Flag_One in the way the
 * given reading names.
 */
#include "core/shell/FlagReading.h"

#include "core/shell/TextHelpers.h"

namespace cx {

bool flag_set(FlagReading reading, std::string_view text) {
    switch (reading) {
    case FlagReading::ExactY: return text == Check_Set;
    case FlagReading::AnyCaseY: return same_ignoring_case(text, Check_Set);
    case FlagReading::TrimmedAnyCaseY: return same_ignoring_case(trim(text), Check_Set);
    case FlagReading::ExactOne: return text == Flag_One;
    }
    // Reached only for a value outside the four enumerators, which reads as not set.
    return false;
}

}  // namespace cx

/*
 * Streams a Date by visiting the alternative it holds and handing that, with the unchanged format
 * specifier, to the printer of its own type.
 */
#include "orvel/format/PrintDateVariant.h"

#include "orvel/format/PrintDate.h"

#include <type_traits>
#include <variant>

namespace orvel {

std::ostream& operator<<(std::ostream& out, const FormatData<Date>& data) {
    std::visit(
        [&](const auto& date) {
            using Alternative = std::decay_t<decltype(date)>;
            out << FormatData<Alternative>(data.getSpecifier(), date);
        },
        data.getValue().value());
    return out;
}

} // namespace orvel

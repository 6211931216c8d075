// Fuzzes the value format language: the input's format strings (one per line)
// are parsed, and when they parse, a number, a sexagesimal angle, a TT date and
// a position are rounded at their last printed field and printed through them.
// Only the documented exceptions may come out; the printed text is dropped.

#include "orvel/format/PrintAngle.h"
#include "orvel/format/PrintDate.h"
#include "orvel/format/PrintNumber.h"
#include "orvel/format/PrintPos.h"
#include "orvel/format/RoundDate.h"
#include "orvel/format/RoundFormatData.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <variant>
#include <vector>

namespace {

// A stream buffer that counts and drops what is written.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Widths and precisions are written piecewise up to any size; keep the runs short.
bool modest(const orvel::FormatDataSpecifier& spec) {
    for (const auto& list : spec.flags())
        for (const orvel::FormatFlag& flag : list)
            if (flag.width > 100000 || flag.precision > 100000)
                return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvel;
    std::vector<std::string> formats(1);
    for (std::size_t i = 0; i < size && formats.size() <= 4; ++i) {
        if (data[i] == '\n')
            formats.emplace_back();
        else
            formats.back() += static_cast<char>(data[i]);
    }
    NullBuffer buffer;
    std::ostream out(&buffer);
    try {
        const FormatDataSpecifier spec(formats);
        if (!modest(spec))
            return 0;
        const auto attempt = [](auto&& f) {
            try {
                f();
            } catch (const std::runtime_error&) {
            } catch (const std::out_of_range&) {
            } catch (const std::bad_variant_access&) {
            }
        };
        attempt([&] { out << FormatData<double>(spec, -1234.5678); });
        attempt([&] { out << FormatData<int>(spec, -7); });
        const Angle dec(ScalarQuantity<AngleValue, UnitAngle>(AngleValue(AngleXMSRaw(-5, -3, -4.5)),
                                                              UnitAngle(DMS180{})));
        attempt([&] { out << roundFormatData(spec, dec); });
        const GregorianCalendarDate<TT> date(2016, 12, 31, 23, 59, 59.9996, TT{});
        attempt([&] { out << roundFormatData(spec, date); });
        const Pos pos(Pos::LonLatDist(AngleValue(359.9996), AngleValue(AngleXMSRaw(-5, -3, -4.5)), 1.5,
                                      UnitAngle(DegreeRaw<8>{}), UnitAngle(DMS180{}),
                                      UnitSignedDistance(Km{})),
                      BCRF{});
        attempt([&] { out << roundFormatData(spec, pos); });
    } catch (const std::runtime_error&) {
    } catch (const std::out_of_range&) {
    }
    return 0;
}

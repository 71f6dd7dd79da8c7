/*
 * Turns the seven printer codes into one text record and writes it to a directory that lacks the
 * file.
 */
#include "core/shipped_printer_codes.hpp"

#include <cstdint>
#include <span>
#include <vector>

#include "core/shipped_glyphs.hpp"
#include "services/text_records.hpp"

namespace varnok {

std::string shippedPrinterCodeFile() {
    std::vector<Value> record;
    for (const Int code : shippedPrinterCodes) {
        record.push_back(Value::ofInteger(code));
    }
    return formatRecord(record);
}

void installShippedPrinterCodeFileIfMissing(const std::filesystem::path& directory) {
    // Kept in a named string because the span below only views its bytes.
    const std::string file = shippedPrinterCodeFile();
    installFileIfMissing(
        directory, "VNK-PRN.CDE",
        std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
}

} // namespace varnok

#include "print_targets/printer_target.hpp"

#include <memory>

#ifdef VARNOK_PDF
#include "print_targets/cups/cups_spooler.hpp"
#endif

namespace varnok::app {

bool namesCups(const std::string& printer) {
    return printer == "cups" || printer.starts_with("cups:");
}

#ifdef VARNOK_PDF

bool cupsBuilt() {
    return true;
}

void checkPrinterTarget(const std::string& printer) {
    const auto queue = cups::queueOfTarget(printer);
    if (queue && !queue->empty() && !cups::isQueueName(*queue)) {
        throw PrinterTargetError("--printer " + printer +
                                 ": a CUPS queue name has no blanks, /, #, \\ or quotes");
    }
    if (queue && printer.ends_with(':')) {
        throw PrinterTargetError("--printer " + printer + ": no queue after cups:");
    }
}

PrinterTarget printerTargetNamed(const std::string& printer, std::function<void()> whileWaiting) {
    PrinterTarget target{printer};
    if (const auto queue = cups::queueOfTarget(printer)) {
        target.spooler = std::make_shared<cups::CupsSpooler>(*queue, std::move(whileWaiting));
    }
    return target;
}

#else

bool cupsBuilt() {
    return false;
}

void checkPrinterTarget(const std::string& printer) {
    if (namesCups(printer)) {
        throw PrinterTargetError("--printer " + printer + ": this build cannot print through CUPS");
    }
}

PrinterTarget printerTargetNamed(const std::string& printer, std::function<void()> whileWaiting) {
    (void)whileWaiting;
    return PrinterTarget{printer};
}

#endif

} // namespace varnok::app

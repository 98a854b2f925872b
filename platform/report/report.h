#pragma once

#include <QString>
#include <functional>

#include "platform/report/document.h"
#include "platform/report/families.h"

namespace report {

// The printer a report goes to and the family its pages are sent as. Chosen from the system's
// default printer at the first listing of a run, and again when the operator picks another one.
struct PrinterChoice {
    bool chosen = false;
    QString name;
    Family family = Family::Epson;
};

// The text report: a listing is opened, texts are placed at (line, column) of the current page,
// new pages are started, and closing hands the finished pages to the presenter (the preview).
// Knows nothing of what is listed.
class Report {
  public:
    using Presenter = std::function<void(Document&&, PrinterChoice&)>;
    using Notice = std::function<void(const QString&)>;

    explicit Report(Settings settings = listingSettings());

    // Starts a new, empty listing on page 1. When one is still open it says so through the
    // notice and keeps using the open one.
    void open();
    // Places a text on the current page. An empty text, or a line outside 1..999 or a column
    // outside 1..columns, places nothing.
    void print(int line, int column, const QString& text);
    void newPage();
    // Ends the listing and presents it; the listing is discarded even when presenting fails.
    void close();
    // Ends the listing without presenting it (after a failure).
    void abandon();
    bool isOpen() const { return open_; }

    const Settings& settings() const { return settings_; }
    PrinterChoice& printer() { return printer_; }

    // Where closed listings go; by default the modal preview.
    void setPresenter(Presenter p) { presenter_ = std::move(p); }
    // How the component tells the operator about misuse; by default an error box.
    void setNotice(Notice n) { notice_ = std::move(n); }
    // How the default printer is found at the first listing; by default the spooler's.
    void setDefaultPrinterLookup(std::function<QString()> f) { defaultPrinter_ = std::move(f); }

    static const QString kAlreadyOpen;

  private:
    Document takeDocument();

    Settings settings_;
    Document doc_;
    int page_ = 0;  // index of the current page
    bool open_ = false;
    PrinterChoice printer_;
    Presenter presenter_;
    Notice notice_;
    std::function<QString()> defaultPrinter_;
};

}  // namespace report

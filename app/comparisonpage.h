#pragma once

#include <QWidget>

#include "app/runviews.h"
#include "app/upperstrip.h"

class DbGrid;
class QPushButton;
class QTabWidget;
namespace report {
class Report;
}
namespace ui {
class StringGrid;
}

// A comparison tab: the silver panel on top with the button that runs the comparison and the
// one that prints its list, and the grid of the list filling the rest. A comparison counts its
// rows on the products' row of the upper strip.
class ComparisonPage : public QWidget {
    Q_OBJECT

  public:
    enum Tab { Prices, Stock, TabCount };

    // What a tab is made of; names are the ones the operator's documentation gives.
    struct TabPlan {
        const char* name;     // the tab page
        const char* caption;  // the tab's caption, and the run button's
        const char* grid;
        const char* runButton;
        const char* printButton;
        const char* trial;  // the button that runs the comparison as a trial; none: it writes
                            // nothing
    };

    // The page adds itself to the page control as its next tab.
    ComparisonPage(Tab tab, const StripRow& strip, QTabWidget* pages);

    ui::StringGrid* grid() const { return grid_; }
    QPushButton* runButton() const { return run_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* trialButton() const { return trial_; }

    // A run's progress on the strip's row, and on the grid of the rows it walks, if shown.
    WindowProgress progress(DbGrid* walked = nullptr, bool trial = false) const;
    // Lays the grid's list out as the paged listing and hands it to the report's preview.
    void printListing(report::Report& report) const;

  private:
    const StripRow& strip_;
    ui::StringGrid* grid_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* trial_ = nullptr;
};

// The listing of a comparison grid written straight to a PDF file, without the preview. Throws
// report::ReportError when the file cannot be written.
void writeListingPdf(const ui::StringGrid& grid, const QString& path);

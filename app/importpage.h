#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <optional>

#include "app/runviews.h"
#include "app/upperstrip.h"

class DbGrid;
class QCheckBox;
class QPushButton;
class QTabWidget;
namespace db {
class Query;
}

// An import tab: the silver panel on top with the import button and the "Limpar Banco" box, the
// grid of the tab's source query filling the rest, and the row of the upper strip its run drives.
// The grid writes the rows the operator edits back to the query's table.
class ImportPage : public QWidget {
    Q_OBJECT

  public:
    // The eight tabs, in the page control's order.
    enum Tab {
        Products,
        Clients,
        Suppliers,
        Sections,
        PaymentPlans,
        CardBrands,
        Receivables,
        Payables,
        TabCount
    };

    // What a tab is made of; names are the ones the operator's documentation gives.
    struct TabPlan {
        const char* name;     // the tab page
        const char* caption;  // the tab's caption
        const char* grid;
        const char* button;
        const char* buttonCaption;
        QRect buttonGeometry;
        const char* clearBox;
        QPoint clearBoxAt;
        bool clearTicked;
        std::optional<UpperStrip::Row> strip;  // none: the tab's button starts nothing
        const char* trial;  // the button that runs the import as a trial; none without a run
        int trialAt;        // its left edge on the panel
    };

    // The page adds itself to the page control as its next tab. It shows `query`, whose rows are
    // read from `table` (where the grid writes the rows edited in it).
    ImportPage(Tab tab, db::Query& query, const QString& table, const UpperStrip& strip,
               QTabWidget* pages);
    ~ImportPage() override;

    db::Query& query() const { return query_; }
    DbGrid* grid() const { return grid_; }
    QWidget* panel() const { return panel_; }
    QPushButton* importButton() const { return button_; }
    QPushButton* trialButton() const { return trial_; }

    // What a run of the tab's import is given: its question box and "Limpar Banco" box (and
    // whether it is a trial), and its progress on the strip's row and the grid.
    struct RunViews {
        WindowChoices choices;
        WindowProgress progress;
    };
    RunViews runViews(bool trial = false) const;

    // Whether "Limpar Banco" is ticked (false on a tab without a run).
    bool clearTicked() const;

    // Sorts the query's rows by a column, ascending, or descending when ascending already.
    void sortBy(const QString& fieldName);

  private:
    db::Query& query_;
    const StripRow* strip_ = nullptr;
    QWidget* panel_ = nullptr;
    DbGrid* grid_ = nullptr;
    QPushButton* button_ = nullptr;
    QCheckBox* clearBox_ = nullptr;
    QPushButton* trial_ = nullptr;
};

#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/connections.h"
#include "platform/db/query.h"

class QCheckBox;
class QCloseEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class DbGrid;

namespace ui {
class Gauge;
class StringGrid;
}  // namespace ui

namespace report {
class Report;
}

// The tool's one window. It owns every control, both connections and every query; each feature is
// one of its event handlers. Member names are the names the operator's documentation uses.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // The connections are given from outside so tests can point them at their own servers.
    explicit TForm1(std::unique_ptr<db::Connection> zelvan = db::makeZelvan(),
                    std::unique_ptr<db::Connection> mirova = db::makeMirova(),
                    QWidget* parent = nullptr);
    ~TForm1() override;

    // Runs one event handler: an error it does not catch goes to the default error box, a silent
    // abort ends it quietly. While a handler runs, another one is refused (the click is ignored),
    // so no handler ever runs nested inside another. Returns false when refused.
    bool guard(const std::function<void()>& handler);
    bool busy() const { return busy_; }

    // Ends the program on a signal: a running handler's run stops at its next row boundary (a box
    // waiting for an answer is dismissed), then both connections log out, a line on stderr says
    // why, and the event loop ends with 128 + signo.
    void stopAndQuit(int signo);

    // Event handlers.
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void ZelvanAfterConnect();
    void ZelvanAfterDisconnect();
    void MirovaAfterConnect();
    void MirovaAfterDisconnect();
    void DBGrid1TitleClick(const QString& fieldName);
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button12Click();
    void Button13Click();
    void Button15Click();
    void Button16Click();
    void Button14Click();

    // The listing of a comparison grid written straight to a PDF file, without the preview
    // (for the demo). Throws report::ReportError when the file cannot be written.
    void writeListingPdf(ui::StringGrid* grid, const QString& path);

    // Connections (declared before the queries so the queries go first).
    std::unique_ptr<db::Connection> Zelvan;
    std::unique_ptr<db::Connection> Mirova;

    // Source queries.
    std::unique_ptr<db::Query> qryProd;
    std::unique_ptr<db::Query> qryCliente;
    std::unique_ptr<db::Query> qryFornec;
    std::unique_ptr<db::Query> qrySecao;
    std::unique_ptr<db::Query> qryPlano;
    std::unique_ptr<db::Query> qryBandeira;
    std::unique_ptr<db::Query> qryReceber;
    std::unique_ptr<db::Query> qryPagar;
    std::unique_ptr<db::Query> qryConta;
    std::unique_ptr<db::Query> qryEstoque;
    // Destination queries.
    std::unique_ptr<db::Query> tblProd;
    std::unique_ptr<db::Query> qryTeste;
    std::unique_ptr<db::Query> qryLista;
    std::unique_ptr<db::Query> qryCorrige;

    // The text report that prints the comparison listings.
    std::unique_ptr<report::Report> RDprint1;

    // Upper strip.
    ui::Gauge* gProd = nullptr;
    ui::Gauge* gCliente = nullptr;
    ui::Gauge* gFornec = nullptr;
    ui::Gauge* gSecao = nullptr;
    ui::Gauge* gPlano = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label14 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet8 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TabSheet9 = nullptr;
    QWidget* TabSheet5 = nullptr;
    QWidget* TabSheet6 = nullptr;
    QWidget* TabSheet7 = nullptr;
    QWidget* TabSheet10 = nullptr;
    QWidget* TabSheet11 = nullptr;

    // "CONFIGURAÇÕES".
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QLabel* lblSys = nullptr;
    QLabel* lblWay = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* edtDataBase = nullptr;
    QLineEdit* edtServer = nullptr;
    QLineEdit* edtBanco = nullptr;
    QLineEdit* edtServidor = nullptr;

    // Import and comparison tabs.
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button10 = nullptr;
    QPushButton* Button11 = nullptr;
    QPushButton* Button12 = nullptr;
    QPushButton* Button13 = nullptr;
    QPushButton* Button14 = nullptr;
    QPushButton* Button15 = nullptr;
    QPushButton* Button16 = nullptr;
    QCheckBox* cbProd = nullptr;
    QCheckBox* cCliente = nullptr;
    QCheckBox* cFornec = nullptr;
    QCheckBox* cSessao = nullptr;
    QCheckBox* cPlano = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QLineEdit* MaskEdit1 = nullptr;
    QLineEdit* MaskEdit2 = nullptr;
    DbGrid* DBGrid1 = nullptr;
    DbGrid* DBGrid2 = nullptr;
    DbGrid* DBGrid3 = nullptr;
    DbGrid* DBGrid4 = nullptr;
    DbGrid* DBGrid5 = nullptr;
    DbGrid* DBGrid6 = nullptr;
    DbGrid* DBGrid7 = nullptr;
    DbGrid* DBGrid8 = nullptr;
    ui::StringGrid* StringGridSessao = nullptr;
    ui::StringGrid* StringGrid1 = nullptr;

  signals:
    // A connection has just logged in, explicitly or implicitly.
    void connectionOpened();

  protected:
    // During a run, asks whether to stop it; the window closes once the run has stopped.
    void closeEvent(QCloseEvent* event) override;

  private:
    void afterHandler();
    void finishQuit();
    void createQueries();
    void buildWindow();
    void buildUpperStrip();
    void buildPages();
    void buildSettingsPage();
    QWidget* buildImportPage(QWidget* page, DbGrid** grid, const char* gridName, db::Query& query);
    void wireEvents();
    void centreOnScreen();
    void createReport();
    void printListing(ui::StringGrid* grid);

    bool busy_ = false;
    bool runStopped_ = false;     // the last handler ended on a stop request
    bool closeAfterRun_ = false;  // the operator chose to stop the run and close
    int quitSignal_ = 0;
    bool quitting_ = false;
};

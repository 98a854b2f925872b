#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/dbgrid.h"
#include "app/mainwindow.h"
#include "platform/ui/msgbox.h"
#include "support/testenv.h"

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

}  // namespace

// Text stored without a charset is read with the configured code page. With UTF8 configured, a
// product description holding Windows-1252 bytes cannot be decoded: the grid that shows it while
// painting gets the error outside any handler. It shows one error box and stays empty; the
// program goes on.
TEST(GridError, AnUndecodableTextShowsOneBoxAndLeavesTheGridEmpty) {
    ui::MsgBox::setTestMode(true);
    ui::MsgBox::reset();
    const QString source = testenv::freshSourceDatabase(QStringLiteral("griderror"));
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("griderror"));
    // Written as Windows-1252 bytes into a column without a charset. The suppliers' grid, opened
    // by the same connect, would fail the same way: it is left empty here.
    testenv::sourceExec(source,
                        "insert into produtoS (codigo, descricao) values ('9001', 'Açúcar');\n"
                        "delete from fornecedores;");

    ScopedEnv codepage("ZELVAN_CODEPAGE", "UTF8");
    MainWindow form(testenv::zelvan(source), testenv::mirova(destination));
    form.show();
    form.part<QLineEdit>("edtDataBase")->setText(source);
    form.part<QLineEdit>("edtServer")->setText(QStringLiteral("localhost"));

    QTest::mouseClick(form.part<QPushButton>("Button1"), Qt::LeftButton);
    form.part<QTabWidget>("PageControl1")->setCurrentWidget(form.part<QWidget>("TabSheet1"));
    QCoreApplication::processEvents();
    form.part<DbGrid>("DBGrid1")->grab();  // paints every visible cell
    QCoreApplication::processEvents();
    form.part<DbGrid>("DBGrid1")->grab();
    QCoreApplication::processEvents();

    QStringList errors;
    for (const ui::ShownBox& b : ui::MsgBox::shown())
        if (b.kind == ui::BoxKind::Error) errors << b.text;
    ASSERT_EQ(errors.size(), 1) << errors.join(u'|').toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("que não são UTF8 válido")))
        << errors[0].toStdString();
    EXPECT_EQ(ui::MsgBox::shown().size(), 1);
    EXPECT_EQ(form.part<DbGrid>("DBGrid1")->model()->rowCount(), 0);
    EXPECT_EQ(form.part<DbGrid>("DBGrid1")->model()->columnCount(), 0);
    EXPECT_TRUE(form.connection("Zelvan").connected());
    EXPECT_FALSE(form.busy());
    ui::MsgBox::reset();
}

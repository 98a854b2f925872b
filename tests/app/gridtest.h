#pragma once

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "app/dbgrid.h"
#include "platform/db/query.h"
#include "support/windowtest.h"

// The section grid connected as the operator does it, on a `grupos` table the test defines, and
// the keys the operator would press in it.
class GridTest : public WindowTest {
  protected:
    using Rows = QList<QStringList>;
    using WindowTest::WindowTest;

    // Replaces the source's `grupos` with the given script, then connects and shows the grid.
    void openSections(const QString& script) {
        // Disconnected first: a table the window has read is in use and cannot be dropped.
        QTest::mouseClick(form->part<QPushButton>("Button3"), Qt::LeftButton);
        testenv::sourceExec(source, QStringLiteral("DROP TABLE grupos;\n") + script);
        form->part<QLineEdit>("edtDataBase")->setText(source);
        form->part<QLineEdit>("edtServer")->setText(QStringLiteral("localhost"));
        QTest::mouseClick(form->part<QPushButton>("Button1"), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(form->query("qrySecao").Active());
        form->part<QTabWidget>("PageControl1")->setCurrentWidget(form->part<QWidget>("TabSheet4"));
        QCoreApplication::processEvents();
        ui::MsgBox::reset();
    }

    DbGrid* grid() const { return form->part<DbGrid>("DBGrid4"); }
    int col(const char* name) const {
        for (int c = 0; c < grid()->model()->columnCount(); ++c)
            if (grid()->gridModel()->fieldName(c).compare(QLatin1String(name),
                                                          Qt::CaseInsensitive) == 0)
                return c;
        ADD_FAILURE() << "no column " << name;
        return 0;
    }
    QString cell(int row, const char* name) const {
        return grid()->model()->index(row, col(name)).data().toString();
    }
    void select(int row, const char* name) {
        grid()->setCurrentIndex(grid()->model()->index(row, col(name)));
    }
    // Opens the cell's editor (F2), types the text, and ends with `key` inside the editor
    // (Key_unknown: none, the editor stays open).
    void type(int row, const char* name, const QString& text, Qt::Key key = Qt::Key_Tab) {
        select(row, name);
        QTest::keyClick(grid(), Qt::Key_F2);
        typeInOpenEditor(text, key);
    }
    // Types into the editor already open (one that Tab opened), ending with `key` there.
    void typeInOpenEditor(const QString& text, Qt::Key key = Qt::Key_Tab) {
        QLineEdit* editor = openEditor();
        ASSERT_NE(editor, nullptr) << "no editor open";
        editor->setText(text);
        if (key != Qt::Key_unknown) QTest::keyClick(editor, key);
        QCoreApplication::processEvents();
    }
    QLineEdit* openEditor() const {
        for (QLineEdit* e : grid()->viewport()->findChildren<QLineEdit*>())
            if (!e->isHidden()) return e;
        return nullptr;
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(grid(), Qt::Key(k), mods);
        QCoreApplication::processEvents();
    }
    // The source table as it is now, read on a connection of its own, every value as text.
    Rows sourceRows(const QString& sql) {
        auto conn = testenv::zelvan(source);
        db::Query q(QStringLiteral("check"), *conn, sql);
        Rows out;
        for (q.Open(); !q.Eof(); q.Next()) {
            QStringList row;
            for (int c = 0; c < q.columns().size(); ++c)
                row << q.FieldByName(q.columns()[c].name).AsString();
            out << row;
        }
        conn->disconnect();
        return out;
    }
};

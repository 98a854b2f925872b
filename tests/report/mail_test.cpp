#include "platform/report/mail.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>

#include "compare/listing.h"
#include "platform/report/preview.h"
#include "platform/ui/msgbox.h"

namespace {

report::Document listing() {
    return compare::listingDocument(
        [](int c, int r) { return QStringLiteral("c%1r%2").arg(c).arg(r); }, 3);
}

// Each case runs in a desktop of its own: its own temporary folder (TMPDIR), home and
// freedesktop folders with no programs set up in them, and a folder of stand-in programs first
// on PATH. The variables are put back afterwards.
class Mail : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::MsgBox::setTestMode(true);
        ui::MsgBox::reset();
        ASSERT_TRUE(root.isValid());
        for (const char* d : {"tmp", "bin", "home", "data", "config", "out"})
            QDir(root.path()).mkpath(QLatin1String(d));
        set("TMPDIR", path("tmp"));
        set("HOME", path("home"));
        set("XDG_DATA_HOME", path("data"));
        set("XDG_DATA_DIRS", path("data"));
        set("XDG_CONFIG_HOME", path("config"));
        set("XDG_CONFIG_DIRS", path("config"));
        set("PATH", path("bin") + QStringLiteral(":/usr/bin:/bin"));
        for (const char* name :
             {"MAILER", "BROWSER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
              "GNOME_DESKTOP_SESSION_ID", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"})
            unset(name);
    }
    void TearDown() override {
        report::removeMailFolder();
        report::Preview::hooks() = {};
        ui::MsgBox::reset();
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second.isNull())
                qunsetenv(it->first.constData());
            else
                qputenv(it->first.constData(), it->second);
        }
    }

    QString path(const char* sub) const { return QDir(root.path()).filePath(QLatin1String(sub)); }
    void set(const char* name, const QString& value) {
        keep(name);
        qputenv(name, value.toLocal8Bit());
    }
    void unset(const char* name) {
        keep(name);
        qunsetenv(name);
    }
    void keep(const char* name) {
        saved.append({name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
    }
    // A stand-in program on PATH running the shell script `body`.
    void standIn(const char* name, const QByteArray& body) {
        QFile f(path("bin") + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A desktop that knows a program for mailto: links; `email` is what xdg-email then does.
    void mailProgram(const QByteArray& email) {
        standIn("xdg-mime", "echo mail.desktop");
        standIn("xdg-email", email);
    }
    // What is left in the temporary folder.
    QStringList leftovers() const {
        return QDir(path("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir root;
    QList<std::pair<QByteArray, QByteArray>> saved;
};

TEST_F(Mail, WithNoMailProgramNothingIsWrittenAndNothingLeft) {
    // The real xdg-utils on a desktop where no program takes mailto: links (a text browser
    // would otherwise be started with no terminal), and no xdg-email at all.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty());
    report::MailOutcome o = report::mailDocument(listing());
    EXPECT_EQ(o.kind, report::MailOutcome::Kind::NoMailProgram);
    EXPECT_EQ(leftovers(), QStringList());

    set("PATH", path("bin"));
    o = report::mailDocument(listing());
    EXPECT_EQ(o.kind, report::MailOutcome::Kind::NoMailProgram);
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(Mail, AMailProgramGetsThePdfWhichStaysUntilTheEnd) {
    const QString args = path("out") + QStringLiteral("/args");
    mailProgram("printf '%s\\n' \"$@\" > '" + args.toLocal8Bit() + "'");
    const report::MailOutcome o = report::mailDocument(listing());
    ASSERT_EQ(o.kind, report::MailOutcome::Kind::Handed) << o.detail.toStdString();
    QFile a(args);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    const QStringList got = QString::fromUtf8(a.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(got,
              (QStringList{QStringLiteral("--subject"), QStringLiteral("Comparação de Estoque"),
                           QStringLiteral("--attach"), o.pdfPath}));
    EXPECT_TRUE(o.pdfPath.startsWith(path("tmp") + QLatin1Char('/')));
    EXPECT_TRUE(o.pdfPath.endsWith(QStringLiteral("/Comparação de Estoque.pdf")));
    EXPECT_TRUE(QFile::exists(o.pdfPath));
    // A second message gets a file of its own beside the first.
    const report::MailOutcome second = report::mailDocument(listing());
    EXPECT_NE(second.pdfPath, o.pdfPath);
    EXPECT_TRUE(QFile::exists(o.pdfPath) && QFile::exists(second.pdfPath));
    EXPECT_EQ(leftovers().size(), 1);  // one folder for the session

    report::removeMailFolder();  // as when the program ends
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(Mail, AFailingMailProgramLeavesNothing) {
    const struct {
        QByteArray email;
        QString detail;
    } cases[] = {
        {"exit 3", QCoreApplication::translate("Mail", "xdg-email ended with status %1").arg(3)},
        {"kill -KILL $$",
         QCoreApplication::translate("Mail", "xdg-email ended with status %1").arg(137)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email.toStdString());
        mailProgram(c.email);
        const report::MailOutcome o = report::mailDocument(listing());
        EXPECT_EQ(o.kind, report::MailOutcome::Kind::Refused);
        EXPECT_EQ(o.detail, c.detail);
        EXPECT_EQ(leftovers(), QStringList());
    }
}

TEST_F(Mail, AMailProgramStillRunningHasTakenTheMessageAndIsLeftRunning) {
    // Some mail programs are run in the foreground by xdg-email: it does not end while they run.
    const QString pid = path("out") + QStringLiteral("/pid");
    mailProgram("echo $$ > '" + pid.toLocal8Bit() + "'; exec sleep 60");
    const report::MailOutcome o = report::mailDocument(listing());
    EXPECT_EQ(o.kind, report::MailOutcome::Kind::Handed) << o.detail.toStdString();
    EXPECT_TRUE(QFile::exists(o.pdfPath));
    QFile f(pid);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const int running = f.readAll().trimmed().toInt();
    ASSERT_GT(running, 0);
    EXPECT_EQ(::kill(running, 0), 0) << "the mail program was stopped";
    ::kill(running, SIGTERM);
}

TEST_F(Mail, ThePreviewSaysSoAndOffersThePdfInstead) {
    const QString saved = path("out") + QStringLiteral("/lista.pdf");
    report::Preview::hooks().fileName = [&](const QString&) { return saved; };
    report::PrinterChoice printer{true, QStringLiteral("x"), report::Family::Grafico};
    report::Preview p(listing(), printer);

    for (ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
        ui::MsgBox::reset();
        ui::MsgBox::setNextAnswer(answer);
        p.action(QStringLiteral("actMail"))->trigger();
        ASSERT_EQ(ui::MsgBox::shown().size(), 1);
        const ui::ShownBox& box = ui::MsgBox::shown().at(0);
        EXPECT_EQ(box.kind, ui::BoxKind::Question);
        EXPECT_EQ(box.caption, ui::kAttention);
        EXPECT_TRUE(box.text.contains(QStringLiteral("e-mail"), Qt::CaseInsensitive));
        EXPECT_TRUE(box.text.contains(QStringLiteral("PDF")));
        EXPECT_EQ(QFile::exists(saved), answer == ui::Answer::Yes);
        EXPECT_EQ(leftovers(), QStringList());
    }

    // A mail program that refuses: the same offer, with what went wrong.
    mailProgram("exit 4");
    ui::MsgBox::reset();
    ui::MsgBox::setNextAnswer(ui::Answer::No);
    p.action(QStringLiteral("actMail"))->trigger();
    ASSERT_EQ(ui::MsgBox::shown().size(), 1);
    EXPECT_TRUE(ui::MsgBox::shown().at(0).text.contains(QStringLiteral("4")));
    EXPECT_EQ(leftovers(), QStringList());
}

}  // namespace

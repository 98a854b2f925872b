// The journal holds customers' names, tax numbers and phones: its folder and files are their
// owner's alone, it never lands at the root of the file system, and a disk it cannot write says so
// in plain words, once.
#include "run/journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/printers.h"
#include "testbed/servers.h"

namespace {

int mode(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return int(st.st_mode & 07777);
}

TEST(Journal, ItsFolderAndFilesAreTheirOwnersAlone) {
    QTemporaryDir top;
    const QString folder = top.filePath(QStringLiteral("diario"));
    run::Journal journal(folder);
    journal.text(QStringLiteral("Cliente: Maria, CPF 123.456.789-09"));
    journal.row({QStringLiteral("1"), QStringLiteral("N")});
    journal.sync();
    EXPECT_TRUE(journal.problem().isEmpty()) << journal.problem().toStdString();
    EXPECT_EQ(mode(folder), 0700);
    EXPECT_EQ(mode(journal.textPath()), 0600);
    EXPECT_EQ(mode(journal.tablePath()), 0600);
}

TEST(Journal, WithoutHomeItGoesToTheUsersHomeAsTheSystemKnowsIt) {
    testbed::ScopedEnv home("HOME", "");
    testbed::ScopedEnv data("XDG_DATA_HOME", "");
    const QString folder = run::Journal::defaultFolder();
    EXPECT_FALSE(folder.startsWith(QStringLiteral("/.local"))) << folder.toStdString();
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/diario"))) << folder.toStdString();
    EXPECT_TRUE(QDir::isAbsolutePath(folder));
}

TEST(Journal, AFullDiskIsSaidAsSuchAndOnce) {
    QTemporaryDir folder;
    run::Journal journal(folder.path());
    // The journal's text file is a device that is always full.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), journal.textPath()));
    journal.text(QStringLiteral("uma linha"));
    journal.sync();
    EXPECT_TRUE(journal.problem().contains(QStringLiteral("disco está cheio")))
        << journal.problem().toStdString();
    EXPECT_TRUE(journal.problemToSay());
    EXPECT_FALSE(journal.problemToSay());
    journal.text(QStringLiteral("outra"));
    journal.sync();
    EXPECT_FALSE(journal.problemToSay());
}

}  // namespace

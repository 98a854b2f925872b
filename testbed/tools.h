#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

#include "connections.h"

// The servers' own command-line clients and the fixtures, for setting up and checking what the
// program under test or measure does not itself.
namespace testbed {

// tests/fixtures: the source and destination schemas and their rows.
QString fixturesDir();
QString readFixture(const QString& fileName);

// How long to wait for a tool, and what to do while waiting (a benchmark also watches for its
// stop signals); the default waits.
using Waiter = std::function<bool(QProcess&, int timeoutMs)>;

// Runs a program to its end with `input` on its standard input; returns its standard output, or
// throws std::runtime_error with what it said.
QString runTool(const QString& program, const QStringList& args, const QByteArray& input,
                const QString& what,
                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                const Waiter& wait = {});

// The mariadb client on a server (TCP, utf8mb4, rows tab-separated without a title line),
// the password handed over in the environment, never on the command line.
QStringList mariadbArgs(const Server& server, const QString& database = {});
QProcessEnvironment mariadbEnvironment(const Server& server);
// Runs statements through it; returns what it prints.
QString mariadbCli(const Server& server, const QString& database, const QString& statements);

// isql-fb with the Firebird site settings' user and password, the statements sent in `charset`.
QStringList isqlArgs(const QByteArray& charset);
QProcessEnvironment isqlEnvironment();

}  // namespace testbed

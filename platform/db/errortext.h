#pragma once

#include <QString>

#include "dberror.h"

namespace db {

// Where the operator meets a failure, which decides what its sentence may point at: the window
// (its boxes, its OPÇÕES buttons), the command line (its options, the settings file and the
// environment; never a control of the window) or the connection's settings dialog (its own fields;
// never the OPÇÕES button the operator has just pressed).
enum class Door { Window, CommandLine, SettingsDialog };

// The door of this process: the window unless a DoorScope says otherwise.
Door currentDoor();
class DoorScope {
  public:
    explicit DoorScope(Door door);
    ~DoorScope();
    DoorScope(const DoorScope&) = delete;
    DoorScope& operator=(const DoorScope&) = delete;

  private:
    Door previous_;
};

// The action running on this thread, for as long as its scope lasts; and the last one whose
// scope ended (however it ended), for a door that tells of a stop after the action unwound.
Activity currentActivity();
Activity lastActivity();
// From here on lastActivity() is none until a scope ends (a door calls it as its handler starts).
void forgetLastActivity();
class ActivityScope {
  public:
    explicit ActivityScope(Activity activity);
    ~ActivityScope();
    ActivityScope(const ActivityScope&) = delete;
    ActivityScope& operator=(const ActivityScope&) = delete;

  private:
    Activity activity_;
    Activity previous_;
};

// What the operator reads about a failure: one sentence in the operator's language that says what
// failed, naming what the server named (the server, port, path, column, key, setting), and what to
// do about it, fitted to the door and to the running action. Chosen by the error's kind and
// reason, which come from the client libraries' codes: a client library's own text never reaches
// it (it stays in the details). The action is the one the error met (DbError::activity()), else
// the one running now. An error of this program's own that has no sentence of its kind
// is its own text, after where it happened.
QString sentence(const DbError& e);
QString sentence(const DbError& e, Door door);

// Everything else the failure carries, one item a line, for the box's details: the connection,
// the run row and key, the text the server (or this program) gave, the statement ('?' for each
// bound value), the kind and code, where the settings came from, and the causes.
QString details(const DbError& e);

// Where in a run: "linha 7/250, chave '12'" (empty when no row is known).
QString placeText(const DbError& e);

// A short name for the kind, in the operator's language ("senha recusada").
QString kindText(ErrorKind kind);

namespace errortext {
// What the settings dialog calls a setting ("Porta" for port); the sentences name it so too.
QString fieldCaption(const QString& key);
}  // namespace errortext

}  // namespace db

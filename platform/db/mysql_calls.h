#pragma once

struct st_mysql;
struct st_mysql_stmt;
struct st_mysql_res;

namespace db::mysqlcall {

// The client library's calls that talk to the server, driven without blocking the thread: each
// waits for the link's socket through CallThread::awaitSocket(), so that a call made through
// CallThread::runHere() lets the window live (and be stopped) while the server is slow, and one
// made anywhere else simply waits. The link must have been made with MYSQL_OPT_NONBLOCK. Each
// returns what its blocking namesake returns.
int realQuery(st_mysql* link, const char* text, unsigned long length);
st_mysql_res* storeResult(st_mysql* link);
int ping(st_mysql* link);
int stmtPrepare(st_mysql_stmt* stmt, const char* text, unsigned long length);
int stmtExecute(st_mysql_stmt* stmt);
int stmtStoreResult(st_mysql_stmt* stmt);

}  // namespace db::mysqlcall

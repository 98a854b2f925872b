// Another session holding the rows a run writes, and a server that takes statements only up to a
// size: on a server of the test's own, with a short lock wait (1 s) and a small packet (32 KB).
// A deadlock or a lock waited for too long takes the batch back; the run writes it again once,
// then stops saying another session holds the rows. Runs of rows go to the server in statements
// below its packet size. The product fallback never stores a row again for such a failure.
#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "import/productimport.h"
#include "import/simpleimports.h"
#include "platform/db/dberror.h"
#include "platform/db/errortext.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testbed/mariadb.h"
#include "testbed/servers.h"
#include "testview.h"

namespace {

class Contention : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        server_ = new testbed::PrivateMariadb({QStringLiteral("--innodb-lock-wait-timeout=1"),
                                               QStringLiteral("--max-allowed-packet=32768")});
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        source_ = testenv::freshSourceDatabase(QStringLiteral("contention"));
        static int databases = 0;
        dest_ = server_->createDestination(QStringLiteral("contention_%1").arg(++databases));
        zelvan_ = testenv::zelvan(source_);
        mirova_ = server_->mirova(dest_);
    }

    // Another session, on its own thread: `statements` one by one, its error kept. Returns once
    // it has run the first `before` of them (the rows they hold are held when the run begins).
    void other(const QStringList& statements, int before) {
        auto ran = std::make_shared<std::atomic<int>>(0);
        others_.emplace_back([this, statements, ran] {
            try {
                testbed::MariadbClient c(dest_, server_->server());
                for (const QString& s : statements) {
                    c.exec(s);
                    ++*ran;
                }
            } catch (const std::exception& e) {
                otherError_ = QString::fromUtf8(e.what());
                *ran = int(statements.size());
            }
        });
        while (*ran < before) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    void joinOthers() {
        for (std::thread& t : others_) t.join();
        others_.clear();
    }
    void TearDown() override { joinOthers(); }

    QString sql(const QString& statements) { return server_->sql(dest_, statements).trimmed(); }

    // The sections import, with "Limpar Banco" as given; the error it stopped at, if any.
    std::optional<db::DbError> sections(bool clear, int batchSize) {
        mirova_->setBatchSize(batchSize);
        db::Query source(QStringLiteral("qrySecao"), *zelvan_,
                         QStringLiteral("select * from grupos order by rdb$db_key"));
        db::Query count(QStringLiteral("qryConta"), *zelvan_);
        db::Query lookup(QStringLiteral("qryTeste"), *mirova_);
        imp::Scratch scratch{count, lookup};
        RecordingRunView view;
        view.ticked = clear;
        try {
            imp::importSections(source, scratch, view, view);
        } catch (const db::DbError& e) {
            return e;
        }
        return std::nullopt;
    }
    std::optional<db::DbError> products(bool clear, int batchSize, QStringList* memo = nullptr) {
        mirova_->setBatchSize(batchSize);
        db::Query source(QStringLiteral("qryProd"), *zelvan_,
                         QStringLiteral("select * from produtoS order by rdb$db_key"));
        db::Query count(QStringLiteral("qryConta"), *zelvan_);
        db::Query lookup(QStringLiteral("qryTeste"), *mirova_);
        db::Query writer(QStringLiteral("tblProd"), *mirova_);
        imp::Scratch scratch{count, lookup};
        RecordingRunView view;
        view.ticked = clear;
        try {
            imp::importProducts(source, writer, scratch, view, view, [&](const QString& code) {
                if (memo) *memo << code;
            });
        } catch (const db::DbError& e) {
            return e;
        }
        return std::nullopt;
    }

    static testbed::PrivateMariadb* server_;
    QString source_, dest_;
    std::unique_ptr<db::Connection> zelvan_, mirova_;
    std::vector<std::thread> others_;
    QString otherError_;
};

testbed::PrivateMariadb* Contention::server_ = nullptr;

// A statement of the other session that waits until the run's session waits for a lock it holds
// (`waiting` true: its statement has been running for over 100 ms), or until it no longer does.
QString untilTheRunWaits(bool waiting) {
    return QStringLiteral(
               "begin not atomic declare n int default %1; declare i int default 0; "
               "while n %2 0 and i < 2000 do select count(*) into n from "
               "information_schema.processlist where id <> connection_id() and db = database() "
               "and command = 'Execute' and time_ms > 100; if n %2 0 then do sleep(0.01); end if; "
               "set i = i + 1; end while; end")
        .arg(waiting ? 0 : 1)
        .arg(waiting ? QStringLiteral("=") : QStringLiteral(">"));
}

TEST_F(Contention, ADeadlockTakesTheBatchBackAndItIsWrittenAgainOnce) {
    sql(QStringLiteral("insert into cadsecao (codsecao, secao) values (1,'a'),(2,'b'),(3,'c')"));
    const QString before = sql(QStringLiteral(
        "select variable_value from information_schema.global_status where variable_name = "
        "'innodb_deadlocks'"));
    // The other session holds row 2, and weighs more than the run (the server takes back the
    // lighter transaction); once the run holds row 1 and waits for row 2, it asks for row 1.
    sql(QStringLiteral("create table peso (n int)"));
    other({QStringLiteral("start transaction"),
           QStringLiteral("insert into peso select seq from seq_1_to_2000"),
           QStringLiteral("update cadsecao set secao = 'outra' where codsecao = 2"),
           untilTheRunWaits(true),
           QStringLiteral("update cadsecao set secao = 'outra' where codsecao = 1"),
           QStringLiteral("commit")},
          3);
    const auto e = sections(false, 1000);
    joinOthers();
    EXPECT_FALSE(e) << db::sentence(*e).toStdString();
    EXPECT_TRUE(otherError_.isEmpty()) << otherError_.toStdString();
    EXPECT_EQ(
        sql(QStringLiteral("select variable_value from information_schema.global_status where "
                           "variable_name = 'innodb_deadlocks'"))
            .toInt(),
        before.toInt() + 1);
    // Written again after the other session: the run's values stand, every row once.
    EXPECT_EQ(
        sql(QStringLiteral("select count(*) from cadsecao where secao in ('a', 'b', 'outra')")),
        QStringLiteral("0"));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from cadsecao")), QStringLiteral("9"));
}

TEST_F(Contention, ALockHeldPastOneWaitIsWaitedForOnceMoreThenTheRunStopsAtItsBatch) {
    sql(QStringLiteral("insert into cadsecao (codsecao, secao) values (4,'d')"));
    // Held through the first wait (1 s), which gives up, and let go during the second.
    other({QStringLiteral("start transaction"),
           QStringLiteral("update cadsecao set secao = 'outra' where codsecao = 4"),
           untilTheRunWaits(true), untilTheRunWaits(false), untilTheRunWaits(true),
           QStringLiteral("commit")},
          2);
    EXPECT_FALSE(sections(false, 3));
    joinOthers();
    EXPECT_EQ(sql(QStringLiteral("select count(*) from cadsecao")), QStringLiteral("9"));

    // Held 4 s: both waits give up, and the run stops at the first row of the batch, the batches
    // before it written.
    sql(QStringLiteral("delete from cadsecao where codsecao <> 4"));
    other({QStringLiteral("start transaction"),
           QStringLiteral("update cadsecao set secao = 'outra' where codsecao = 4"),
           QStringLiteral("do sleep(4)"), QStringLiteral("commit")},
          2);
    const auto e = sections(false, 3);
    joinOthers();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), db::ErrorKind::Busy);
    EXPECT_EQ(e->row(), 4);
    EXPECT_EQ(sql(QStringLiteral("select group_concat(codsecao order by codsecao) from cadsecao")),
              QStringLiteral("1,2,3,4"));
}

TEST_F(Contention, AProductWaitingForAnotherSessionIsNeverStoredAgain) {
    // The other session is inserting product 1002 and has not committed: the run's insert of it
    // waits for it, and must not go to the fallback when the wait gives up.
    other({QStringLiteral("start transaction"),
           QStringLiteral("insert into cadprod (codprod, descricao) values (1002, 'outra')"),
           QStringLiteral("do sleep(4)"), QStringLiteral("rollback")},
          2);
    QStringList memo;
    const auto e = products(false, 1000, &memo);
    joinOthers();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), db::ErrorKind::Busy);
    EXPECT_TRUE(memo.isEmpty()) << memo.join(u',').toStdString();
    EXPECT_EQ(sql(QStringLiteral("select count(*) from cadprod")), QStringLiteral("0"));
}

TEST_F(Contention, RunsOfLongRowsGoInStatementsBelowTheServersPacketSize) {
    // Enough long descriptions that one statement of them all would be many times 32 KB.
    testenv::sourceExec(
        source_,
        "SET TERM ^;\nEXECUTE BLOCK AS DECLARE i INTEGER = 1000; BEGIN\n"
        "WHILE (i < 1400) DO BEGIN INSERT INTO produtoS (codigo, descricao, preco, cod_grupo, "
        "cod_fornecedor) VALUES "
        "(:i, 'Produto ' || :i || ' ' || RPAD('x', 45, 'y'), 1.00, 1, 1); i = i + 1; END END^\n"
        "SET TERM ;^");
    const auto e = products(true, 1000);
    EXPECT_FALSE(e) << db::sentence(*e).toStdString();
    const QString batched = server_->sql(dest_, QStringLiteral("checksum table cadprod"));
    const auto byRow = products(true, 1);
    EXPECT_FALSE(byRow) << db::sentence(*byRow).toStdString();
    EXPECT_EQ(server_->sql(dest_, QStringLiteral("checksum table cadprod")), batched);
    EXPECT_GE(sql(QStringLiteral("select count(*) from cadprod")).toInt(), 400);
}

}  // namespace

// What a run tells its record (the summary and the journal) against what the destination holds
// afterwards, counted on its own with SQL; trial runs that leave both databases as they were.
#include "run/record.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "import/clientimport.h"
#include "import/phonepass.h"
#include "import/productimport.h"
#include "import/simpleimports.h"
#include "import/supplierimport.h"
#include "platform/db/dberror.h"
#include "run/journal.h"
#include "run/trialcopies.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "testview.h"

namespace {

// A run view that tells a record.
struct RecordedView : RecordingRunView {
    // When null, ledger() falls back to run::noLedger(), so a view that never gets a record (as in
    // TheQuestionSaysWhatWillHappen) can still be passed to an import.
    run::Ledger* record = nullptr;
    // Reported to the run through trial(); act sets it from its trial argument.
    bool isTrial = false;
    run::Ledger& ledger() override { return record ? *record : run::noLedger(); }
    bool trial() const override { return isTrial; }
};

// The journal's table, one list of fields per line, the header line left out.
QList<QStringList> tableLines(const run::Journal& journal) {
    // Returns an empty list when the file cannot be opened, so callers fail on their size checks
    // instead of throwing.
    QFile f(journal.tablePath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<QStringList> out;
    const QList<QByteArray> lines = f.readAll().split('\n');
    // Index 0 is the header, hence the start at 1; empty lines, such as the one after the final
    // newline, are dropped. For "h\na\tb\n" the split gives "h", "a\tb" and "", and the result is
    // one line {"a", "b"}.
    for (int i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty()) out << QString::fromUtf8(lines[i]).split(QLatin1Char('\t'));
    return out;
}

// A word of the journal, as the run record writes it.
QString word(const char* text) {
    // Looked up in the same translation context the record uses, so comparisons against journal
    // text hold whichever translation is loaded.
    return QCoreApplication::translate("run::RunRecord", text);
}

// The lines of rows and values, without those that mark a batch's commit.
QList<QStringList> rowLines(const run::Journal& journal) {
    QList<QStringList> out;
    for (const QStringList& l : tableLines(journal)) {
        // value() gives an empty string for a short line, so such a line is kept rather than
        // dropped.
        const QString result = l.value(int(run::Journal::Column::Result));
        if (result != word("committing") && result != word("committed")) out << l;
    }
    return out;
}

using Col = run::Journal::Column;
// QStringList::value returns an empty string for a column past the end of the line instead of
// failing.
QString field(const QStringList& line, Col c) {
    return line.value(int(c));
}

// Each test gets fresh source and destination databases and a journal inside a temporary folder.
// makeQueries must run before any of the run helpers, since the queries start out null.
class Accountable : public ::testing::Test {
  protected:
    void SetUp() override {
        // The journal is written into this folder, so a test cannot go on without it.
        ASSERT_TRUE(folder_.isValid());
        source_ = testenv::freshSourceDatabase(QStringLiteral("record"));
        dest_ = testenv::freshDestinationDatabase(QStringLiteral("record"));
        zelvan_ = testenv::zelvan(source_);
        mirova_ = testenv::mirova(dest_);
        // The journal's files live in folder_, which QTemporaryDir removes when the fixture is
        // destroyed.
        journal_ = std::make_unique<run::Journal>(folder_.path());
    }

    // The window's queries.
    std::unique_ptr<db::Query> query(const char* name, db::Connection& c, const char* sql = "") {
        // sql is empty for the queries given no text here.
        return std::make_unique<db::Query>(QLatin1String(name), c, QLatin1String(sql));
    }

    // Runs `body` as the window runs one action: with a record of its own, on the session's
    // copies of its table for a trial.
    run::Summary act(run::RunKind kind, const QString& table, bool trial,
                     const std::function<void(RecordedView&)>& body, bool clear = false) {
        // One record per action: run kind, the fixed label "ACTION", the table, the trial flag,
        // and descriptions of both connections; finish() at the end turns it into the Summary
        // returned.
        run::RunRecord record(
            journal_.get(), {kind, QStringLiteral("ACTION"), table, trial,
                             run::describeConnection(*zelvan_), run::describeConnection(*mirova_)});
        RecordedView view;
        view.record = &record;
        // ticked stands for the clear box, which the import reads through clearTicked().
        view.ticked = clear;
        view.isTrial = trial;
        std::optional<run::TrialCopies> copies;
        try {
            // The copies are made before the body and held in the optional until act returns,
            // after finish() has built the summary, so every trial write goes to the session's
            // copies.
            if (trial) copies.emplace(*mirova_).cover(table);
            body(view);
        } catch (const db::DbError& e) {
            lastError_ = e.message();
        }
        // Only trials add to questionsAsked_, which is what the trial test checks stays at zero.
        if (trial) questionsAsked_ += int(view.asked.size());
        return record.finish();
    }

    run::Summary sections(bool trial = false, bool clear = false) {
        return act(
            run::RunKind::Import, QStringLiteral("cadsecao"), trial,
            [&](RecordedView& v) {
                // Each run gets a new Scratch over the shared count and lookup queries.
                imp::Scratch scratch{*count_, *lookup_};
                imp::importSections(*sections_, scratch, v, v);
            },
            clear);
    }
    run::Summary products(bool trial = false, bool clear = false) {
        return act(
            run::RunKind::ProductImport, QStringLiteral("cadprod"), trial,
            [&](RecordedView& v) {
                imp::Scratch scratch{*count_, *lookup_};
                // The product import's callback is given an empty function, so what it reports is
                // discarded.
                imp::importProducts(*products_, *productWriter_, scratch, v, v,
                                    [](const QString&) {});
            },
            clear);
    }
    run::Summary clients(bool trial = false) {
        return act(run::RunKind::ClientImport, QStringLiteral("cadcliente"), trial,
                   [&](RecordedView& v) {
                       imp::Scratch scratch{*count_, *lookup_};
                       // Phones are normalised only when the client import reports success.
                       if (imp::importClients(*clients_, scratch, v, v))
                           imp::normalisePhones(*phoneList_, *phoneFix_, v);
                   });
    }
    run::Summary suppliers(bool trial = false) {
        return act(run::RunKind::SupplierImport, QStringLiteral("cadfornec"), trial,
                   [&](RecordedView& v) {
                       imp::Scratch scratch{*count_, *lookup_};
                       imp::importSuppliers(*suppliers_, scratch, v, v, {});
                       // Cities are filled whatever importSuppliers returned, and their changes go
                       // to this action's record through v.ledger().
                       imp::fillSupplierCities(*lookup_, v.ledger());
                   });
    }

    QList<QStringList> rows(const QString& sql) { return testenv::destRows(dest_, sql); }
    qint64 count(const QString& table) {
        // The first cell of the first row, so the table must exist.
        return rows(QStringLiteral("select count(*) from ") + table)[0][0].toLongLong();
    }
    // Every row of every table the runs write, in key order.
    QList<QStringList> everything() {
        // Rows of the five tables are appended one after another, each in key order, so two calls
        // compare equal only if no row of any of them changed.
        QList<QStringList> all;
        for (const char* t : {"cadsecao order by codsecao", "cadprod order by codprod",
                              "cadcliente order by codcli", "cadfornec order by codfornec",
                              "cadformapagamento order by codforma"})
            all += rows(QStringLiteral("select * from ") + QLatin1String(t));
        return all;
    }

    QTemporaryDir folder_;
    QString source_;
    QString dest_;
    std::unique_ptr<db::Connection> zelvan_;
    std::unique_ptr<db::Connection> mirova_;
    std::unique_ptr<db::Query> sections_ = nullptr;
    std::unique_ptr<db::Query> products_;
    std::unique_ptr<db::Query> clients_;
    std::unique_ptr<db::Query> suppliers_;
    std::unique_ptr<db::Query> count_;
    std::unique_ptr<db::Query> lookup_;
    std::unique_ptr<db::Query> productWriter_;
    std::unique_ptr<db::Query> phoneList_;
    std::unique_ptr<db::Query> phoneFix_;
    std::unique_ptr<run::Journal> journal_;
    // Message of the last DbError caught by act.
    QString lastError_;
    // Questions seen during trials only.
    int questionsAsked_ = 0;

    void makeQueries() {
        // Source-side queries use zelvan_; lookup, the product writer and the phone queries use
        // mirova_, the destination.
        sections_ = query("qrySecao", *zelvan_, "select * from grupos");
        products_ = query("qryProd", *zelvan_, "select * from produtoS");
        clients_ = query("qryCliente", *zelvan_, "select * from clientes ");
        suppliers_ = query("qryFornec", *zelvan_, "select * from fornecedores");
        count_ = query("qryConta", *zelvan_);
        lookup_ = query("qryTeste", *mirova_);
        productWriter_ = query("tblProd", *mirova_, "select * from cadprod");
        phoneList_ = query("qryLista", *mirova_);
        phoneFix_ = query("qryCorrige", *mirova_);
    }
};

}  // namespace

TEST_F(Accountable, InsertsUpdatesAndUnchangedRowsAsTheDestinationShowsThem) {
    // Trace: the source has nine sections. Key 3 already matches (unchanged), key 1 differs
    // (updated), and the other seven are inserted, so the table goes from 3 rows to 10 and 10 − 3
    // = 7.
    makeQueries();
    // Key 3 holds what the source holds, key 1 something else, key 99 is not in the source.
    testenv::destExec(dest_,
                      "insert into cadsecao (codsecao, secao) values (3, 'Bebidas'),"
                      " (1, 'Velha'), (99, 'Fora')");
    const QList<QStringList> before = rows("select codsecao, secao from cadsecao order by 1");
    const run::Summary s = sections();
    EXPECT_TRUE(s.ended);
    EXPECT_TRUE(lastError_.isEmpty()) << (lastError_).toStdString();

    // Counted on their own: rows added, rows whose values moved.
    EXPECT_EQ(s.read, 9);
    // The inserted count is checked against the table's growth, measured apart from the summary.
    EXPECT_EQ(s.inserted, count("cadsecao") - before.size());
    EXPECT_EQ(s.inserted, 7);
    EXPECT_EQ(s.updated, 1);
    EXPECT_EQ(s.unchanged, 1);
    // Key 1 now holds the source's value; key 99 is absent from the source and, with no clear, is
    // left alone.
    EXPECT_EQ(rows("select secao from cadsecao where codsecao in (1, 99) order by codsecao"),
              (QList<QStringList>{{"Mercearia"}, {"Fora"}}));

    // The journal has a line for every source row, with its key and what became of it.
    const QList<QStringList> lines = rowLines(*journal_);
    QStringList results;
    // The Row field is the position among the nine source rows, given as "n/9"; keys 1, 3 and 4
    // sit at positions 1, 3 and 4.
    for (const QStringList& l : lines)
        if (field(l, Col::Key) == "1" || field(l, Col::Key) == "3" || field(l, Col::Key) == "4")
            results << field(l, Col::Key) + '=' + field(l, Col::Result) + '@' + field(l, Col::Row);
    EXPECT_EQ(results,
              (QStringList{"1=" + word("updated") + "@1/9", "3=" + word("unchanged") + "@3/9",
                           "4=" + word("inserted") + "@4/9"}));
    // One line per source row once the commit markers are removed.
    EXPECT_EQ(lines.size(), 9);
    QFile text(journal_->textPath());
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString all = QString::fromUtf8(text.readAll());
    // The destination connection is named in the text journal through describeConnection.
    EXPECT_TRUE(all.contains(QLatin1String("Mirova"))) << (all).toStdString();
    EXPECT_FALSE(all.contains(qEnvironmentVariable("MIROVA_PASSWORD")))
        << "a password in the journal";
}

TEST_F(Accountable, EmptyingSaysHowManyRowsTheTableHeld) {
    // Two rows exist; with the box ticked they are emptied first, and the nine source rows are
    // inserted into an empty table, so it ends with 9 rows, not 11.
    makeQueries();
    testenv::destExec(dest_, "insert into cadsecao (codsecao, secao) values (1, 'A'), (2, 'B')");
    const run::Summary s = sections(false, true);
    EXPECT_EQ(s.emptiedRows, 2);
    EXPECT_EQ(s.inserted, 9);
    EXPECT_EQ(count("cadsecao"), 9);
    // Said before the table is emptied, kept on disk, then said done.
    const QList<QStringList> lines = rowLines(*journal_);
    ASSERT_GE(lines.size(), 2);
    // The "emptying" line comes before the "emptied" one, and both carry the count from before, 2.
    EXPECT_EQ(field(lines[0], Col::Result), word("emptying"));
    EXPECT_EQ(field(lines[0], Col::Before), "2");
    EXPECT_EQ(field(lines[1], Col::Result), word("emptied"));
    EXPECT_EQ(field(lines[1], Col::Before), "2");
}

TEST_F(Accountable, ProductsStoredAgainCarryTheKeysTheTableGaveThem) {
    // The first run fills cadprod; the second meets keys already taken and stores those products
    // again under keys the table gives.
    makeQueries();
    products();
    const qint64 first = count("cadprod");
    const run::Summary again = products();
    // storedAgain matches the rows the second run added.
    EXPECT_EQ(again.storedAgain, count("cadprod") - first);
    EXPECT_GT(again.storedAgain, 0);
    QStringList journalKeys;
    for (const QStringList& l : tableLines(*journal_))
        if (field(l, Col::Result) == word("stored again")) journalKeys << field(l, Col::NewKey);
    QStringList tableKeys;
    // Skipping the first run's rows by offset leaves the rows with the highest keys; the test
    // expects them to be the re-stored products, in the order the journal gave their new keys.
    for (const QStringList& r :
         rows(QStringLiteral("select codprod from cadprod order by codprod limit 100 offset %1")
                  .arg(first)))
        tableKeys << r[0];
    EXPECT_EQ(journalKeys, tableKeys);
}

TEST_F(Accountable, ARefusedRowStopsTheRecordWhereTheDestinationStops) {
    makeQueries();
    // A row with a null key, then row 50; read in the order of rdb$db_key, the test expects them
    // at positions 10 and 11 of 11.
    testenv::sourceExec(source_,
                        "insert into grupos values (null, 'Sem código');"
                        "insert into grupos values (50, 'Depois');");
    sections_->SQL().SetText(QStringLiteral("select * from grupos order by rdb$db_key"));
    // The run stops at the null key: the nine earlier rows are committed and row 50 is never
    // reached.
    const run::Summary s = sections();
    EXPECT_FALSE(s.ended);
    EXPECT_FALSE(s.error.isEmpty());
    EXPECT_EQ(s.inserted, count("cadsecao"));
    EXPECT_EQ(s.inserted, 9);
    const QList<QStringList> lines = tableLines(*journal_);
    ASSERT_FALSE(lines.isEmpty());
    // The journal ends on the refused row, at position 10 of 11, with the same message as the
    // summary.
    EXPECT_EQ(field(lines.last(), Col::Result), word("error"));
    EXPECT_EQ(field(lines.last(), Col::Row), "10/11");
    EXPECT_EQ(field(lines.last(), Col::Message), s.error);
}

TEST_F(Accountable, PhonesAndCitiesAreRecordedBeforeAndAfterAsTheyNowStand) {
    makeQueries();
    const run::Summary c = clients();
    int phones = 0;
    const run::Summary f = suppliers();
    int cities = 0;
    // Each "changed" line is checked against the destination as it stands now, looked up by its
    // table, field and key.
    for (const QStringList& l : tableLines(*journal_)) {
        if (field(l, Col::Result) != word("changed")) continue;
        const QString column = field(l, Col::Field);
        const QString table = field(l, Col::Table);
        const QString keyColumn = table == "cadcliente" ? "codcli" : "codfornec";
        const QString now = rows(QStringLiteral("select %1 from %2 where %3 = %4")
                                     .arg(column, table, keyColumn, field(l, Col::Key)))[0][0];
        const QString after = field(l, Col::After);
        // The journal writes a null as "\N", while destRows shows it as "<null>".
        EXPECT_EQ(now, after == "\\N" ? "<null>" : after) << (l.join('|')).toStdString();
        EXPECT_NE(field(l, Col::Before), after);
        (table == "cadcliente" ? phones : cities)++;
    }
    EXPECT_GT(phones, 0);
    // The summaries' counts match the journal's changed lines one for one.
    EXPECT_EQ(c.phonesRewritten, phones);
    EXPECT_GT(cities, 0);
    EXPECT_EQ(f.citiesFilled, cities);
}

TEST_F(Accountable, ATrialLeavesTheDestinationAsItWasAndTellsWhatTheRealRunDoes) {
    makeQueries();
    // Key 1 gives the section trial a row to empty.
    testenv::destExec(dest_, "insert into cadsecao (codsecao, secao) values (1, 'Velha')");
    products();  // so the trial's products are stored again
    const QList<QStringList> before = everything();

    // All four trials run before any real run, so the destination must still match before.
    const run::Summary trials[] = {sections(true, true), products(true), clients(true),
                                   suppliers(true)};
    EXPECT_EQ(everything(), before);
    // No transaction may be left open by the trials.
    EXPECT_FALSE(mirova_->inTransaction());
    EXPECT_TRUE(lastError_.isEmpty()) << (lastError_).toStdString();

    // The real runs use the same clear settings as the trials, so their counts can be compared
    // field by field.
    const run::Summary reals[] = {sections(false, true), products(false), clients(false),
                                  suppliers(false)};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(trials[i].info.trial);
        EXPECT_EQ(trials[i].read, reals[i].read);
        EXPECT_EQ(trials[i].inserted, reals[i].inserted);
        EXPECT_EQ(trials[i].updated, reals[i].updated);
        EXPECT_EQ(trials[i].unchanged, reals[i].unchanged);
        EXPECT_EQ(trials[i].storedAgain, reals[i].storedAgain);
        EXPECT_EQ(trials[i].phonesRewritten, reals[i].phonesRewritten);
        EXPECT_EQ(trials[i].citiesFilled, reals[i].citiesFilled);
        EXPECT_EQ(trials[i].emptiedRows, reals[i].emptiedRows);
    }
    // Only the row inserted above was in cadsecao to empty.
    EXPECT_EQ(trials[0].emptiedRows, 1);
    EXPECT_GT(trials[1].storedAgain, 0);
    // Nothing asked: a trial changes nothing.
    EXPECT_EQ(questionsAsked_, 0);

    // Every line of a trial says so.
    int trialLines = 0;
    for (const QStringList& l : tableLines(*journal_))
        if (field(l, Col::Trial) == word("Y")) ++trialLines;
    // Trial lines include at least the nine section rows and every stored-again product, plus the
    // other imports' lines.
    EXPECT_GT(trialLines, trials[1].storedAgain + 9);
}

TEST_F(Accountable, ATrialStoppedByARefusedRowNamesItAndWritesNothing) {
    makeQueries();
    // With the null key last in rdb$db_key order, the trial stops after the nine fixture rows.
    testenv::sourceExec(source_, "insert into grupos values (null, 'Sem código');");
    sections_->SQL().SetText(QStringLiteral("select * from grupos order by rdb$db_key"));
    const run::Summary s = sections(true);
    EXPECT_FALSE(s.error.isEmpty());
    EXPECT_EQ(s.inserted, 9);
    // The summary counts nine insertions, yet the real table stays empty because they went to the
    // copies.
    EXPECT_EQ(count("cadsecao"), 0);
}

TEST_F(Accountable, AJournalThatCannotBeWrittenIsSaidOnceAndTheRunGoesOn) {
    makeQueries();
    // A folder under a plain file can never be made, whoever runs the test.
    const QString file = folder_.filePath(QStringLiteral("plain"));
    // Creating the file makes "plain" a file, so the journal folder below it cannot be created.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    journal_ = std::make_unique<run::Journal>(file + QStringLiteral("/diario"));
    const run::Summary s = sections();
    EXPECT_TRUE(s.ended);
    EXPECT_EQ(count("cadsecao"), 9);
    // The run goes on and writes its nine rows; the journal's failure shows up only as
    // journalProblem, which the summary's text includes.
    EXPECT_FALSE(s.journalProblem.isEmpty());
    EXPECT_TRUE(s.text().contains(s.journalProblem)) << (s.text()).toStdString();
    // problemToSay is true once and false after, so the failure is reported a single time.
    EXPECT_TRUE(journal_->problemToSay());
    EXPECT_FALSE(journal_->problemToSay());
    // A second run on a journal that failed is not held up by it either.
    EXPECT_TRUE(sections().ended);
}

TEST_F(Accountable, TheQuestionSaysWhatWillHappen) {
    makeQueries();
    testenv::destExec(dest_, "insert into cadsecao (codsecao, secao) values (1, 'A'), (2, 'B')");
    struct Case {
        bool connected;
        bool clear;
        bool products;
        bool defaultNo;
        QString mentions;
    };
    // Fields in order: connected, clear, products, defaultNo, mentioned table. In every case the
    // default is "no" exactly when the clear box is ticked.
    const Case cases[] = {
        {true, true, false, true, "cadsecao"},  {true, false, false, false, "cadsecao"},
        {false, true, false, true, "cadsecao"}, {true, false, true, false, "cadprod"},
        {true, true, true, true, "cadprod"},
    };
    for (const Case& c : cases) {
        // Each case sets the connection explicitly, so the order of the cases does not matter.
        if (c.connected)
            mirova_->connect();
        else
            mirova_->disconnect();
        // No record is set, so the view's ledger() is run::noLedger().
        RecordedView view;
        // Answering no stops each import after its question, which is why cadsecao still has its
        // two rows at the end.
        view.answer = false;
        view.ticked = c.clear;
        imp::Scratch scratch{*count_, *lookup_};
        if (c.products)
            imp::importProducts(*products_, *productWriter_, scratch, view, view, {});
        else
            imp::importSections(*sections_, scratch, view, view);
        ASSERT_EQ(view.asked.size(), 1);
        const imp::Question& q = view.asked[0];
        EXPECT_EQ(q.text, c.products ? "IMPORTAR PRODUTOS?" : "IMPORTAR SEÇÕES?");
        EXPECT_EQ(q.defaultNo, c.defaultNo);
        EXPECT_TRUE(q.details.contains(c.mentions)) << (q.details).toStdString();
        // The rows it holds now, when connected; asking never connects by itself.
        if (c.connected && !c.products) {
            // When connected, the details give the row count cadsecao holds now, 2.
            EXPECT_TRUE(q.details.contains(": 2)")) << q.details.toStdString();
        }
        if (!c.connected) {
            EXPECT_FALSE(mirova_->connected());
        }
    }
    EXPECT_EQ(count("cadsecao"), 2);
}

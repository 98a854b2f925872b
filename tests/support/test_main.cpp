#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstring>
#include <ctime>

#include "testenv.h"
#include "translations/catalogue.h"

namespace {

void setIfUnset(const char* name, const char* value) {
    if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build's settings travel with each test program, so that ctest, the test discovery
// at build time and a developer's shell run it alike; a value given in LSAN_OPTIONS or
// UBSAN_OPTIONS still wins.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" IC_LSAN_SUPPRESSIONS;
}
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}
#endif

int main(int argc, char** argv) {
    // --tz=ZONE: the cases run in that time zone (ctest's environment for a discovered test
    // holds one variable only, so the zone comes as an argument).
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--tz=", 5) != 0) continue;
        qputenv("TZ", argv[i] + 5);
        ::tzset();
        for (int j = i; j < argc - 1; ++j) argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    // gtest_discover_tests runs the program at build time without ctest's environment, and a
    // developer may run it straight from a shell: both still need a platform and the regional
    // settings the tests pin.
    setIfUnset("QT_QPA_PLATFORM", "offscreen");
    setIfUnset("LANG", "pt_BR.UTF-8");
    setIfUnset("LC_ALL", "pt_BR.UTF-8");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Qt complains on every start without a private runtime folder.
        const QByteArray dir = "/tmp/runtime-" + QByteArray::number(::getuid());
        ::mkdir(dir.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", dir);
    }

    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // The program's texts read as the operator reads them.
    i18n::installProgramCatalogue(app);
    // Journals of the runs under test go to a folder of this program's own, not the user's.
    QTemporaryDir journals;
    if (qEnvironmentVariableIsEmpty("IMPORTACALDRIN_JOURNAL_DIR"))
        qputenv("IMPORTACALDRIN_JOURNAL_DIR", journals.path().toUtf8());
    const int rc = RUN_ALL_TESTS();
    testenv::finish(rc == 0);
    return rc;
}

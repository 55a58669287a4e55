// Signing in with a wrong password: a known user name and an unknown one must cost the same
// (one hash check each), so the time taken tells no names apart. Then the waits after
// failed tries, measured as the cashier meets them: from the failure until Login works again.
//
//   build/bench/bench_signin [--benchmark_min_time=2]
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include "fixture.h"
#include "platform/ui/registry.h"
#include "session/frmLogin.h"
#include "session/passwords.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;

namespace {

QWidget* g_login = nullptr;

void try_sign_in(const QString& user, const QString& password)
{
    test::child<QLineEdit>(g_login, QStringLiteral("txtUserCode"))->setText(user);
    test::child<QLineEdit>(g_login, QStringLiteral("txtPassword"))->setText(password);
    test::child<QAbstractButton>(g_login, QStringLiteral("cmdLogin"))->click();
}

void BM_WrongPasswordKnownName(benchmark::State& state)
{
    for (auto _ : state)
        try_sign_in(QStringLiteral("anita"), QStringLiteral("wrong"));
}
void BM_WrongPasswordUnknownName(benchmark::State& state)
{
    for (auto _ : state)
        try_sign_in(QStringLiteral("nobody"), QStringLiteral("wrong"));
}
void BM_WrongPasswordOldPlainPassword(benchmark::State& state)
{
    for (auto _ : state)
        try_sign_in(QStringLiteral("ravi"), QStringLiteral("wrong"));
}
BENCHMARK(BM_WrongPasswordKnownName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrongPasswordUnknownName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrongPasswordOldPlainPassword)->Unit(benchmark::kMillisecond);

// Fails `count` times in a fresh window and prints how long each wait lasted.
void measure_waits(std::chrono::milliseconds unit, int count)
{
    test::close_windows();
    frmLogin::set_wait_unit(unit);
    g_login = ui::show_window(QStringLiteral("frmLogin"));
    auto* login = test::child<QAbstractButton>(g_login, QStringLiteral("cmdLogin"));
    std::printf("\nWaits with a unit of %lld ms:\n", static_cast<long long>(unit.count()));
    for (int i = 1; i <= count; ++i) {
        try_sign_in(QStringLiteral("anita"), QStringLiteral("wrong"));
        QElapsedTimer t;
        t.start();
        while (!login->isEnabled())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        std::printf("  after failure %d: %6lld ms\n", i, static_cast<long long>(t.elapsed()));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("ORBISK_TEST_BACKEND", "sqlite");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    test::init_test_process();
    test::reset_database();
    test::insert(QStringLiteral("UserTable"),
                 {QStringLiteral("UserName"), QStringLiteral("Password"), QStringLiteral("UserType"), QStringLiteral("CompanyCode")},
                 {QStringLiteral("anita"), hash_password(QStringLiteral("s3cret")), QStringLiteral("User"), QStringLiteral("TOLO")});
    test::insert(QStringLiteral("UserTable"),
                 {QStringLiteral("UserName"), QStringLiteral("Password"), QStringLiteral("UserType"), QStringLiteral("CompanyCode")},
                 {QStringLiteral("ravi"), QStringLiteral("plain1"), QStringLiteral("User"), QStringLiteral("TOLO")});
    // No waits while the checks themselves are timed.
    frmLogin::set_wait_unit(std::chrono::milliseconds(0));
    g_login = ui::show_window(QStringLiteral("frmLogin"));
    const long before = password_verifications();
    benchmark::RunSpecifiedBenchmarks();
    std::printf("hash checks run: %ld\n", password_verifications() - before);

    measure_waits(std::chrono::milliseconds(100), 9);  // the whole sequence, a tenth of the time
    measure_waits(std::chrono::seconds(1), 5);         // the first waits at their real length
    test::close_windows();
    benchmark::Shutdown();
    return 0;
}

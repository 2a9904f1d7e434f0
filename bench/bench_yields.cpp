// Times a compile's yields inside a running handler: a run of DoEventsWithoutInput as a bar
// yields after its Value sets, with a posted event (a repaint) every hundred yields, the
// yields between the loop's full passes skipped beside the plain path that delivers the
// posted events at each of them. Not a test: run it by hand, e.g.
// QT_QPA_PLATFORM=offscreen build/bin/bench_yields [yields, default 700000].
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "platform/forms/events.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace platform::forms;

double Run(QObject& receiver, long yields, int& posted)
{
    double seconds = 0;
    RunHandler([&] {
        const Clock::time_point start = Clock::now();
        for (long i = 0; i < yields; ++i) {
            if (i % 100 == 0)
                QMetaObject::invokeMethod(
                    &receiver, [&posted] { ++posted; }, Qt::QueuedConnection);
            DoEventsWithoutInput();
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    });
    QCoreApplication::processEvents();
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const long yields = argc > 1 ? std::atol(argv[1]) : 700000;
    QObject receiver;
    double best[2] = {1e9, 1e9};
    int posted[2] = {0, 0};
    for (int round = 0; round < 5; ++round) {
        for (const bool everyYield : {true, false}) {
            SetYieldBetweenPasses(everyYield);
            best[everyYield] =
                std::min(best[everyYield], Run(receiver, yields, posted[everyYield]));
        }
    }
    SetYieldBetweenPasses(false);
    std::printf("%ld yields, best of 5; posted events delivered: %d / %d\n", yields, posted[1],
                posted[0]);
    std::printf("  every yield delivers (plain)   %8.1f ms\n", best[1] * 1e3);
    std::printf("  between full passes skipped    %8.1f ms\n", best[0] * 1e3);
    return posted[0] == posted[1] ? 0 : 1;
}

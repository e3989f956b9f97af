#pragma once

#include "store/LinesDatabase.h"

#include <QObject>
#include <QPointer>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

class QWidget;

namespace numbrio {

class Lotto;

// Keeps the lines of each draw made in the window, on a thread of its own: the
// window hands the drawn games over and goes on at once, so a draw shows as fast as
// with keeping off, and the lines reach the disk a moment later. The database is
// opened at the first draw kept, never at start. A fault is said once, in a
// message box over the window, and the window goes on drawing.
class LineKeeper : public QObject {
    Q_OBJECT

public:
    // Messages go over window; file is the database, LinesDatabasePath() unless told.
    explicit LineKeeper(QWidget* window, std::filesystem::path file = LinesDatabasePath());
    // Waits for the lines handed over to be kept.
    ~LineKeeper() override;

    // The games' last draws, unless keeping is switched off in the settings.
    void KeepDraws(const std::vector<const Lotto*>& games);
    // Returns once every line handed over so far has been kept or has failed (before
    // My Lines reads them, and in tests).
    void WaitUntilKept();

private:
    struct Job {
        std::vector<KeptLine> lines;
        int retention = 0;
    };
    void Work();
    void Tell(const QString& text);

    QPointer<QWidget> window_;
    std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    bool told_ = false; // of a fault: said once for the program's run
    std::thread worker_; // started at the first draw kept
    // The worker's own.
    std::unique_ptr<LinesDatabase> database_;
};

} // namespace numbrio

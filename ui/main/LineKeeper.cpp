/*
 * KeepDraws turns one call's games into a job and queues it under the mutex, starting the worker
 * thread the first time. Work takes jobs in order, releasing the lock while it opens the database,
 * writes and prunes, and sets busy_ meanwhile so WaitUntilKept returns only when the queue is
 * empty and no job is in hand. The destructor sets stopping_ and joins the worker, which empties
 * the queue first. Tell shows at most one warning per keeper.
 */
#include "ui/main/LineKeeper.h"

#include "model/Lotto.h"
#include "settings/SettingsLayout.h"
#include "store/LineFormat.h"
#include "ui/common/QtText.h"

#include <QMessageBox>
#include <QWidget>

#include <cctype>

namespace numbrio {

LineKeeper::LineKeeper(QWidget* window, std::filesystem::path file)
    : QObject(window), window_(window), file_(std::move(file)) {}

LineKeeper::~LineKeeper() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void LineKeeper::KeepDraws(const std::vector<const Lotto*>& games) {
    if (games.empty() || !settings::ReadKeepLines()) {
        return;
    }
    Job job;
    job.retention = settings::ReadLinesRetention();
    // One timestamp for every line of this job.
    const std::int64_t now = NowUtcMs();
    for (const Lotto* game : games) {
        job.lines.push_back(LineOfDraw(*game, LineOrigin::Window, now));
    }
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!worker_.joinable()) {
            // Started under the lock, so at most one worker is ever created.
            worker_ = std::thread([this] { Work(); });
        }
    }
    changed_.notify_all();
}

void LineKeeper::WaitUntilKept() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void LineKeeper::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping with jobs still queued keeps the loop going: the worker returns only once the
        // queue is empty.
        if (jobs_.empty()) {
            return; // stopping, with everything kept
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();

        StoreStatus status;
        // When opening fails database_ stays null and the next job tries again; the status carries
        // the fault to the message below.
        if (!database_) {
            auto opening = LinesDatabase::Open(file_);
            if (opening.movedAside) {
                Tell(tr("The file of your kept lines was damaged. It was moved to %1, "
                        "and a new one was started.")
                         .arg(ToQString(opening.movedAside->string())));
            }
            database_ = std::move(opening.database);
            status = opening.status;
        }
        if (database_) {
            status = database_->Keep(job.lines);
            std::int64_t pruned = 0;
            // Pruning runs only after the lines were kept and when a retention is set.
            if (status.Ok() && job.retention > 0) {
                status = database_->Prune(job.retention, pruned);
            }
        }
        if (!status.Ok()) {
            std::string text = StoreFaultText(status, file_);
            if (!text.empty()) {
                text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
            }
            Tell(tr("Your draws are not being kept.") + QStringLiteral("\n\n") + ToQString(text) +
                 QLatin1Char('.'));
        }

        lock.lock();
        // Wakes WaitUntilKept, which needs busy_ cleared as well as an empty queue.
        busy_ = false;
        changed_.notify_all();
    }
}

// Called on the worker; the message is shown on the window's thread, once.
void LineKeeper::Tell(const QString& text) {
    {
        const std::lock_guard lock(mutex_);
        // Checked and set under the mutex, so only the first fault is ever queued.
        if (told_) {
            return;
        }
        told_ = true;
    }
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            // Runs on the keeper's own thread through the queued call; a window already gone
            // leaves the box without a parent.
            auto* box = new QMessageBox(QMessageBox::Warning, tr("Numbrio"), text, QMessageBox::Ok, window_);
            box->setObjectName(QStringLiteral("msgLinesFault"));
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open(); // the window goes on drawing behind it
        },
        Qt::QueuedConnection);
}

} // namespace numbrio

/*
 * Pairs a worker thread with a local event loop that the thread's end stops, and carries an
 * exception across in a shared exception_ptr.
 */
#include "platform/ui/responsive.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

namespace orbisk::ui {

void run_responsive(const std::function<void()>& work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    std::exception_ptr failure;
    QEventLoop loop;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    // Queued, so an end that falls between the isFinished check and exec still leaves a quit for
    // the loop to handle; called directly it would be lost and exec would not return.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    const bool gui = qobject_cast<QApplication*>(app) != nullptr;
    if (gui)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    thread->start();
    if (!thread->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    if (gui)
        QApplication::restoreOverrideCursor();
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace orbisk::ui

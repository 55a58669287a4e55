#pragma once
// EventGuard: runs the work of a window's event so that a database failure is reported
// instead of escaping into the event loop. Once stopped (the window is closing, and the
// focus moves of its teardown still fire handlers) work is skipped.
#include <QString>
#include <functional>

#include "platform/data/data.h"

class EventGuard {
public:
    using Report = std::function<void(const orbisk::data::DbError&)>;

    // The failure shown as a critical message: "<what>:\n<error>", or the error alone when
    // what is empty.
    static Report message(const QString& what = {});
    // The words the windows put before a failure of the data source.
    static QString data_source_failure();

    explicit EventGuard(Report report) : report_(std::move(report)) {}

    // True when the work ran to its end.
    bool run(const std::function<void()>& work) const;
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }

private:
    Report report_;
    bool stopped_ = false;
};

// The progress of a load run written to a console: each operation on a line of its own, and the
// per-document status only as often as the bar moves by a whole hundredth.
#pragma once
#include "load/loadrun.h"
#include <cstdio>

namespace qf {

class ConsoleProgress final : public LoadProgress {
public:
    explicit ConsoleProgress(std::FILE* out)
        : out_(out)
    {}

    void SetOperation(const QString& text) override;
    void SetStatus(const QString& text) override;
    void SetProgressRange(double minimum, double maximum) override;
    void SetProgressValue(double value) override;
    double ProgressMaximum() const override { return maximum_; }
    void SetCancelEnabled(bool) override {}
    // A console has no Cancel button: the tag is only what the run itself writes.
    QString CancelTag() const override { return tag_; }
    void SetCancelTag(const QString& tag) override { tag_ = tag; }
    void Refresh() override { std::fflush(out_); }
    void LetEventsRun() override {}

private:
    void Line(const QString& text);

    std::FILE* out_;
    double minimum_ = 0, maximum_ = 0, value_ = 0;
    QString tag_;
    QString lastShape_;    // the last status written, its digits left out
    int lastPercent_ = -1; // the bar's hundredth when it was written
};

} // namespace qf

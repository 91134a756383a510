// Showing a 300 dpi letter-size Group 4 page fitted to a window (load, fit, first paint into an
// offscreen image of 1000 x 800) beside libtiff's own decode of the same page, as the ratio of the two.
// The paired benchmark runs the three in turns, one of each a round, and divides their median times,
// so that a machine whose speed drifts (other work, a shared host) slows both sides alike.
//
// Run: build/bench/qf_bench --benchmark_filter=letter
#include "benchfiles.h"
#include "fixtures/tiffpages.h"
#include "platform/imaging/gui/imageview.h"
#include "ratios.h"
#include <QFile>
#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <tiffio.h>
#include <vector>

namespace {

using namespace qfbench;

const QSize kWindow(1000, 800); // a document window on a common screen
constexpr double kRatioLimit = 1.3;

QString letterFile()
{
    static const QString path = [] {
        QString p = benchFolder().filePath(QStringLiteral("LETTER.TIF"));
        qffixture::WriteMultiPageTiff(p, {qffixture::LetterTextPage()});
        return p;
    }();
    return path;
}

// The view as the document window holds it, loaded, fitted by the mode and painted once a call.
class FittedView {
public:
    explicit FittedView(qf::imaging::FitMode mode)
        : screen_(kWindow, QImage::Format_ARGB32_Premultiplied)
    {
        view_.resize(kWindow);
        view_.SetFitMode(mode);
    }
    void Show(const QString& path)
    {
        view_.LoadImageFile(path);
        view_.render(&screen_);
        benchmark::DoNotOptimize(screen_.constBits());
    }
    double Scale() const { return view_.DisplayScale(); }

private:
    qf::imaging::ImageView view_;
    QImage screen_;
};

void ShowFitted(benchmark::State& state, qf::imaging::FitMode mode)
{
    FittedView view(mode);
    const QString path = letterFile();
    for (auto _ : state) view.Show(path);
    state.counters["scale"] = view.Scale();
}

// libtiff alone: open the file, decode its strips into one buffer, close it.
void DecodeOnce(const QByteArray& path, std::vector<unsigned char>& buffer)
{
    TIFF* tif = TIFFOpen(path.constData(), "r");
    if (!tif) throw std::runtime_error("TIFFOpen failed");
    const tmsize_t stripSize = TIFFStripSize(tif);
    const uint32_t strips = TIFFNumberOfStrips(tif);
    buffer.resize(size_t(stripSize) * strips);
    for (uint32_t s = 0; s < strips; ++s)
        if (TIFFReadEncodedStrip(tif, s, buffer.data() + size_t(s) * size_t(stripSize), stripSize) < 0)
            throw std::runtime_error("TIFFReadEncodedStrip failed");
    TIFFClose(tif);
    benchmark::DoNotOptimize(buffer.data());
}

void DecodeWithLibtiff(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(letterFile());
    std::vector<unsigned char> buffer;
    for (auto _ : state) DecodeOnce(path, buffer);
}

// The three in turns; the medians' ratios are printed after the table.
void ShowAndDecodeInTurns(benchmark::State& state)
{
    const QString file = letterFile();
    const QByteArray path = QFile::encodeName(file);
    std::vector<unsigned char> buffer;
    FittedView height(qf::imaging::FitHeight), width(qf::imaging::FitWidth);
    std::vector<double> decode, toHeight, toWidth;
    for (auto _ : state) {
        decode.push_back(timed([&] { DecodeOnce(path, buffer); }));
        toHeight.push_back(timed([&] { height.Show(file); }));
        toWidth.push_back(timed([&] { width.Show(file); }));
    }
    const double plain = median(decode);
    const auto line = [&](const char* what, double view) {
        return pairedRatioLine(std::string("letter page: view fitted to ") + what + " over libtiff decode", decode.size(), view,
                               plain, kRatioLimit);
    };
    extraNotes().push_back(line("height", median(toHeight)));
    extraNotes().push_back(line("width", median(toWidth)));
}

const bool kRegistered = [] {
    benchmark::RegisterBenchmark("letter/libtiff", DecodeWithLibtiff)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("letter/view-fit-height", ShowFitted, qf::imaging::FitHeight)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("letter/view-fit-width", ShowFitted, qf::imaging::FitWidth)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("letter/in-turns", ShowAndDecodeInTurns)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(300);
    const std::string title = "letter page, 2550 x 3300 Group 4, in a " + std::to_string(kWindow.width()) + " x " +
        std::to_string(kWindow.height()) + " window, ";
    extraRatios().push_back({title + "view fitted to height over libtiff decode", "letter/view-fit-height", "letter/libtiff"});
    extraRatios().push_back({title + "view fitted to width over libtiff decode", "letter/view-fit-width", "letter/libtiff"});
    return true;
}();

} // namespace

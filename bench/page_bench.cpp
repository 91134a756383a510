// Showing a 300 dpi letter-size Group 4 page fitted to a window (load, fit, first paint into an
// offscreen image of 1000 x 800) beside libtiff's own decode of the same page, as the ratio of the two.
//
// Run: build/bench/qf_bench --benchmark_filter=letter
#include "benchfiles.h"
#include "fixtures/tiffpages.h"
#include "platform/imaging/gui/imageview.h"
#include "ratios.h"
#include <QFile>
#include <QImage>
#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>
#include <tiffio.h>
#include <vector>

namespace {

using namespace qfbench;

const QSize kWindow(1000, 800); // a document window on a common screen

QString letterFile()
{
    static const QString path = [] {
        QString p = benchFolder().filePath(QStringLiteral("LETTER.TIF"));
        qffixture::WriteMultiPageTiff(p, {qffixture::LetterTextPage()});
        return p;
    }();
    return path;
}

// The view as the document window holds it: loaded, fitted by the mode, painted once.
void ShowFitted(benchmark::State& state, qf::imaging::FitMode mode)
{
    qf::imaging::ImageView view;
    view.resize(kWindow);
    view.SetFitMode(mode);
    QImage screen(kWindow, QImage::Format_ARGB32_Premultiplied);
    const QString path = letterFile();
    for (auto _ : state) {
        view.LoadImageFile(path);
        view.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.counters["scale"] = view.DisplayScale();
}

// libtiff alone: open the file, decode its strips into one buffer, close it.
void DecodeWithLibtiff(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(letterFile());
    std::vector<unsigned char> buffer;
    for (auto _ : state) {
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
}

const bool kRegistered = [] {
    benchmark::RegisterBenchmark("letter/libtiff", DecodeWithLibtiff)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("letter/view-fit-height", ShowFitted, qf::imaging::FitHeight)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("letter/view-fit-width", ShowFitted, qf::imaging::FitWidth)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    const std::string title = "letter page, 2550 x 3300 Group 4, in a " + std::to_string(kWindow.width()) + " x " +
        std::to_string(kWindow.height()) + " window, ";
    extraRatios().push_back({title + "view fitted to height over libtiff decode", "letter/view-fit-height", "letter/libtiff"});
    extraRatios().push_back({title + "view fitted to width over libtiff decode", "letter/view-fit-width", "letter/libtiff"});
    return true;
}();

} // namespace

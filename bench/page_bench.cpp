// Showing a 300 dpi letter-size Group 4 page fitted to a window (load, fit, first paint into an
// offscreen image of 1000 x 800) beside libtiff's own decode of the same page, as the ratio of the two.
//
// Run: cmake --build build --target qf_page_bench && build/bench/qf_page_bench
#include "fixtures/tiffpages.h"
#include "platform/imaging/gui/imageview.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <tiffio.h>
#include <vector>

namespace {

const QSize kWindow(1000, 800); // a document window on a common screen

QTemporaryDir& tempFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/qf_page_bench-XXXXXX"));
    return dir;
}

QString letterFile()
{
    static const QString path = [] {
        QString p = tempFolder().filePath(QStringLiteral("LETTER.TIF"));
        qffixture::WriteMultiPageTiff(p, {qffixture::LetterTextPage()});
        return p;
    }();
    return path;
}

// Each benchmark's time per iteration, from the last of the runs the library makes of it (the
// one it reports), for the ratios printed at the end.
std::map<std::string, double> gSeconds;

class Stopwatch {
public:
    Stopwatch(benchmark::State& state, const char* name)
        : state_(state),
          name_(name)
    {
        timer_.start();
    }
    ~Stopwatch()
    {
        if (state_.iterations() > 0) gSeconds[name_] = double(timer_.nsecsElapsed()) * 1e-9 / double(state_.iterations());
    }

private:
    benchmark::State& state_;
    std::string name_;
    QElapsedTimer timer_;
};

// The view as the document window holds it: loaded, fitted by the mode, painted once.
void ShowFitted(benchmark::State& state, qf::imaging::FitMode mode, const char* name)
{
    qf::imaging::ImageView view;
    view.resize(kWindow);
    view.SetFitMode(mode);
    QImage screen(kWindow, QImage::Format_ARGB32_Premultiplied);
    const QString path = letterFile();
    {
        Stopwatch watch(state, name);
        for (auto _ : state) {
            view.LoadImageFile(path);
            view.render(&screen);
            benchmark::DoNotOptimize(screen.constBits());
        }
    }
    state.counters["scale"] = view.DisplayScale();
}

// libtiff alone: open the file, decode its strips into one buffer, close it.
void DecodeWithLibtiff(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(letterFile());
    std::vector<unsigned char> buffer;
    Stopwatch watch(state, "libtiff");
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

void PrintRatios()
{
    const auto plain = gSeconds.find("libtiff");
    if (plain == gSeconds.end() || plain->second <= 0) return;
    std::printf("\nletter page, 2550 x 3300 Group 4, in a %d x %d window; view / libtiff decode:\n", kWindow.width(),
                kWindow.height());
    for (const char* name : {"view fitted to height", "view fitted to width"}) {
        const auto view = gSeconds.find(name);
        if (view == gSeconds.end()) continue;
        std::printf("  %-22s %8.2f ms  libtiff %8.2f ms  ratio %.2f\n", name, view->second * 1e3, plain->second * 1e3,
                    view->second / plain->second);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!tempFolder().isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    benchmark::RegisterBenchmark("letter/libtiff", DecodeWithLibtiff)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("letter/view-fit-height", ShowFitted, qf::imaging::FitHeight, "view fitted to height")
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("letter/view-fit-width", ShowFitted, qf::imaging::FitWidth, "view fitted to width")
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    PrintRatios();
    benchmark::Shutdown();
    return 0;
}

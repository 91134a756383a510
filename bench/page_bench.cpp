// Showing a 300 dpi letter-size Group 4 page fitted to a window (load, fit, first paint into an
// offscreen image of 1000 x 800) beside libtiff's own decode of the same page, as the ratio of the two.
//
// Run: cmake --build build --target qf_page_bench && build/bench/qf_page_bench
#include "fixtures/tiffpages.h"
#include "platform/imaging/gui/imageview.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <tiffio.h>
#include <unistd.h>

namespace {

const QSize kWindow(1000, 800);  // a document window on a common screen

QTemporaryDir& tempFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/qf_page_bench-XXXXXX"));
    return dir;
}

QString letterFile()
{
    static const QString path = [] {
        const QString p = tempFolder().filePath(QStringLiteral("LETTER.TIF"));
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
        if (!tif)
            throw std::runtime_error("TIFFOpen failed");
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

// Shows the usual table and keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.iterations > 0)
                seconds_[r.run_name.function_name] = r.real_accumulated_time / double(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        const auto plain = seconds_.find("letter/libtiff");
        if (plain == seconds_.end() || plain->second <= 0)
            return;
        std::printf("\nletter page, 2550 x 3300 Group 4, in a %d x %d window; view / libtiff decode:\n",
                    kWindow.width(), kWindow.height());
        for (const char* name : {"letter/view-fit-height", "letter/view-fit-width"}) {
            const auto view = seconds_.find(name);
            if (view == seconds_.end())
                continue;
            std::printf("  %-24s %8.2f ms  %8.2f ms  ratio %.2f\n", name, view->second * 1e3, plain->second * 1e3,
                        view->second / plain->second);
        }
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!tempFolder().isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    benchmark::RegisterBenchmark("letter/libtiff", DecodeWithLibtiff)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("letter/view-fit-height", ShowFitted, qf::imaging::FitHeight)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("letter/view-fit-width", ShowFitted, qf::imaging::FitWidth)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}

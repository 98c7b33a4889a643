// SPDX-License-Identifier: BSD-3-Clause
// Drawing a drug-sized molecule (cholesterol, 28 atoms, 31 bonds) into a
// 600 x 400 QImage through the CDC layer, against filling the same image and
// drawing the same number of lines and texts with QPainter directly. The
// layer's cost is the difference: it should stay within 30% of the direct
// drawing.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "molecule/CMolecule.h"
#include "platform/RecordingDC.h"
#include "qt/QtDC.h"

namespace {

const QSize kSize(600, 400);

CMolecule& cholesterol()
{
    static CMolecule molecule;
    static bool read = false;
    if (!read) {
        QFile file(QStringLiteral(KELVANE_SOURCE_DIR "/examples/cholesterol.mol"));
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        read = molecule.ParseLines(CString(bytes.constData(), static_cast<int>(bytes.size())));
    }
    return molecule;
}

QImage blankImage()
{
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

// The client rectangle in HIMETRIC, as the canvas passes it.
CRect clientRect()
{
    return CRect(0, 0, kSize.width() * 2540 / 96, -kSize.height() * 2540 / 96);
}

// The lines and texts of one drawing, in device pixels, as a plain QPainter
// program would draw them.
struct PlainDrawing {
    std::vector<QLineF> lines;
    std::vector<std::pair<QPointF, QString>> texts;
    QFont font;
};

PlainDrawing plainDrawing()
{
    RecordingDC recording;
    cholesterol().Draw(&recording, clientRect(), 0xFFFFFF);
    const double scale = 96.0 / 2540.0;
    PlainDrawing plain;
    for (const RecordedCall& call : recording.callsNamed("Polyline")) {
        plain.lines.emplace_back(call.args[0] * scale, -call.args[1] * scale, call.args[2] * scale,
                                 -call.args[3] * scale);
    }
    for (const RecordedCall& call : recording.callsNamed("DrawText")) {
        if (!(call.args.back() & DT_CALCRECT)) {
            plain.texts.emplace_back(QPointF(call.args[0] * scale, -call.args[1] * scale),
                                     QString::fromLatin1(call.text.GetString()));
            plain.font = QFont(QStringLiteral("Arial"));
            plain.font.setPixelSize(static_cast<int>(-call.font.lfHeight * scale));
        }
    }
    return plain;
}

void BM_DrawThroughCDC(benchmark::State& state)
{
    QImage image = blankImage();
    CMolecule& molecule = cholesterol();
    for (auto _ : state) {
        image.fill(Qt::white);
        QtDC dc(&image);
        molecule.Draw(&dc, clientRect(), 0xFFFFFF);
    }
    benchmark::DoNotOptimize(image.bits());
}
BENCHMARK(BM_DrawThroughCDC)->Unit(benchmark::kMicrosecond);

void BM_DrawWithQPainterDirectly(benchmark::State& state)
{
    QImage image = blankImage();
    const PlainDrawing plain = plainDrawing();
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setPen(QPen(Qt::black, 1.0));
        for (const QLineF& line : plain.lines) {
            painter.drawLine(line);
        }
        painter.setFont(plain.font);
        for (const auto& text : plain.texts) {
            painter.drawText(text.first, text.second);
        }
    }
    state.counters["lines"] = static_cast<double>(plain.lines.size());
    state.counters["texts"] = static_cast<double>(plain.texts.size());
    benchmark::DoNotOptimize(image.bits());
}
BENCHMARK(BM_DrawWithQPainterDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

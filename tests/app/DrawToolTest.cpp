#include <gtest/gtest.h>

#include <QImage>
#include <QSvgRenderer>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

const char kCaffeine[] = "examples/caffeine.mol";

// Pixels that are clearly not white: the drawing's ink.
int inkPixels(const QImage& image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return ink;
}

}  // namespace

TEST(DrawTool, WritesAReadablePngSvgAndPdf)
{
    TempDir dir;
    for (const std::string size : {"", "300x200"}) {
        std::vector<std::string> sizeArguments;
        if (!size.empty()) {
            sizeArguments = {"--size", size};
        }
        const int width = size.empty() ? 600 : 300;
        const int height = size.empty() ? 400 : 200;
        for (const char* extension : {"png", "svg", "pdf"}) {
            const std::string out = dir.Path(std::string("caffeine.") + extension);
            std::vector<std::string> arguments{"draw", kCaffeine, "-o", out};
            arguments.insert(arguments.end(), sizeArguments.begin(), sizeArguments.end());
            ToolResult result = runTool(arguments);
            ASSERT_EQ(result.status, 0) << result.err;
            EXPECT_EQ(result.err, "");
        }
        QImage png(QString::fromStdString(dir.Path("caffeine.png")));
        ASSERT_FALSE(png.isNull());
        EXPECT_EQ(png.size(), QSize(width, height));
        EXPECT_GT(inkPixels(png), 500);

        QSvgRenderer svg(QString::fromStdString(dir.Path("caffeine.svg")));
        EXPECT_TRUE(svg.isValid());
        EXPECT_EQ(svg.viewBox(), QRect(0, 0, width, height));

        const std::string pdf = readFile(dir.Path("caffeine.pdf"));
        EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
        char mediaBox[64];
        std::snprintf(mediaBox, sizeof mediaBox, "/MediaBox [0 0 %.6f %.6f]", width * 0.75, height * 0.75);
        EXPECT_NE(pdf.find(mediaBox), std::string::npos) << mediaBox;
    }
}

TEST(DrawTool, NumbersAndRecordsOfAnSdFile)
{
    TempDir dir;
    const std::string ethanol = readFile("examples/ethanol.mol");
    const std::string sd = dir.Write("two.sdf", ethanol + "$$$$\n" + readFile(kCaffeine) + "$$$$\n");
    const std::string first = dir.Path("first.png");
    const std::string second = dir.Path("second.png");
    const std::string numbered = dir.Path("numbered.png");
    ASSERT_EQ(runTool({"draw", sd, "-o", first}).status, 0);
    ASSERT_EQ(runTool({"draw", "--record", "2", sd, "-o", second}).status, 0);
    ASSERT_EQ(runTool({"draw", "--record", "2", "--numbers", sd, "-o", numbered}).status, 0);
    const QImage ethanolPicture(QString::fromStdString(first));
    const QImage caffeinePicture(QString::fromStdString(second));
    const QImage numberedPicture(QString::fromStdString(numbered));
    EXPECT_LT(inkPixels(ethanolPicture), inkPixels(caffeinePicture));
    EXPECT_NE(numberedPicture, caffeinePicture);

    ToolResult fromStdin = runTool({"draw", "-", "-o", dir.Path("stdin.png")}, ethanol);
    EXPECT_EQ(fromStdin.status, 0) << fromStdin.err;
    EXPECT_EQ(QImage(QString::fromStdString(dir.Path("stdin.png"))), ethanolPicture);
}

TEST(DrawTool, RefusesWhatItCannotDraw)
{
    TempDir dir;
    const std::string broken = dir.Write("broken.mol", "broken\n  x\n\n  1  0  0  0  0  0            999 V3000\nM  END\n");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"draw", kCaffeine, "-o", dir.Path("x.gif")}, 2, "kelvane draw: OUT must end in .png, .svg or .pdf"},
        {{"draw", kCaffeine}, 2, "kelvane draw: no picture given (-o OUT)"},
        {{"draw", kCaffeine, "-o", dir.Path("x.png"), "--size", "600"}, 2, "kelvane draw: --size needs WxH"},
        {{"draw", kCaffeine, "-o", dir.Path("x.png"), "--size", "0x400"}, 2, "kelvane draw: --size needs WxH"},
        {{"draw", kCaffeine, "-o", dir.Path("x.png"), "--record", "2"}, 2,
         "kelvane draw: examples/caffeine.mol has no record 2"},
        {{"draw", kCaffeine, "-o", dir.Path("no/such/dir/x.png")}, 2, "kelvane draw: cannot write "},
        {{"draw", broken, "-o", dir.Path("x.png")}, 1,
         broken + ": record 1: Format error in the .mol file, V3000 version is not supported."},
    };
    for (const Case& c : cases) {
        ToolResult result = runTool(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.message;
        EXPECT_EQ(result.err.compare(0, c.message.size(), c.message), 0) << result.err;
        EXPECT_FALSE(QImage(QString::fromStdString(dir.Path("x.png"))).width() > 0) << c.message;
    }
}

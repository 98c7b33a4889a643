// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QSvgRenderer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <future>
#include <iterator>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <QPainter>

#include "molecule/CMolecule.h"
#include "qt/QtDC.h"
#include "tests/support/MolfileBuilder.h"
#include "ToolRun.h"

namespace {

// Runs the draw command through runTool and judges it by its exit status, its standard error and
// the pictures it leaves, which are read back with Qt or compared as bytes. Inputs come from the
// example files, named by relative path, or are built as text inside a TempDir that each test
// makes for itself. One test goes further and draws the same molecule in this process with
// drawnHere, so the tool's PNG can be compared pixel by pixel with the library's. The statuses
// expected are 0 for success, 1 when a record cannot be read or the input holds none, and 2 for
// bad arguments or output that cannot be written.
const char kCaffeine[] = "examples/caffeine.mol";

// A missing or unreadable file gives a null image of size 0x0 rather than an error, and two null
// images compare equal.
QImage pngAt(const std::string& path)
{
    return QImage(QString::fromStdString(path));
}

// Pixels that are clearly not white: the drawing's ink.
int inkPixels(const QImage& image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // qGray weighs the channels, so dark colours count as ink too: pure red gives 87,
            // which is below 128. Pale antialiased edges stay out of the count.
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return ink;
}

}  // namespace

// Draws one molecule in the three formats, first at its natural size and then at a given one, and
// checks that the formats agree on the size.
TEST(DrawTool, WritesAReadablePngSvgAndPdf)
{
    TempDir dir;
    // The empty string stands for a run without the --size option. The file names do not depend on
    // the size, so the second pass overwrites the first, and the checks must stay inside this
    // loop.
    for (const std::string size : {"", "300x200"}) {
        std::vector<std::string> sizeArguments;
        if (!size.empty()) {
            sizeArguments = {"--size", size};
        }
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
        // Without --size, the size the molecule gives; every format the same.
        const int width = size.empty() ? png.width() : 300;
        // In the pass without --size the PNG itself supplies the expected size, and the SVG and
        // PDF are measured against it. In the other pass all three must match 300x200.
        const int height = size.empty() ? png.height() : 200;
        EXPECT_EQ(png.size(), QSize(width, height));
        // A blank page of the right size would pass the size checks; the ink count shows that
        // something was drawn.
        EXPECT_GT(inkPixels(png), 500);

        QSvgRenderer svg(QString::fromStdString(dir.Path("caffeine.svg")));
        EXPECT_TRUE(svg.isValid());
        EXPECT_EQ(svg.viewBox(), QRect(0, 0, width, height));

        const std::string pdf = readFile(dir.Path("caffeine.pdf"));
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix.
        EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
        char mediaBox[64];
        // PDF lengths are in points, 72 to the inch, while the picture is measured at 96 dpi,
        // hence the factor 0.75: 300x200 pixels become a box of 225.000000 by 150.000000.
        std::snprintf(mediaBox, sizeof mediaBox, "/MediaBox [0 0 %.6f %.6f]", width * 0.75, height * 0.75);
        EXPECT_NE(pdf.find(mediaBox), std::string::npos) << mediaBox;
    }
}

// The molecule drawn in this process as the tool draws a PNG: over a white
// 96 dpi picture of that size.
QImage drawnHere(const std::string& file, const DrawingStyle& style, int width, int height)
{
    // Fonts need an application; off screen, as the tool draws.
    static int argc = 1;
    // QGuiApplication keeps references to argc and argv, so they are static like the application
    // itself. The name is a writable array because argv holds plain char pointers.
    static char name[] = "tests_app";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because a process may have only one application object and this function is called
    // once per case. The platform variable has to be set before this constructor runs, since the
    // platform plugin is chosen there.
    static QGuiApplication application(argc, argv);
    const std::string text = readFile(file);
    CMolecule molecule;
    // EXPECT rather than ASSERT: the fatal form returns without a value, which a function
    // returning a QImage cannot do.
    EXPECT_TRUE(molecule.ParseLines(CString(text)));
    molecule.SetDrawingStyle(style);
    QImage image(width, height, QImage::Format_RGB32);
    // 96 dpi is 96 / 0.0254 = 3779.5 dots per metre, rounded to 3780. Qt turns point sizes into
    // pixels by this figure, so another value would change the size of the labels.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // A new QImage has uninitialised pixels, so the whole surface is filled before anything is
    // drawn on it.
    painter.fillRect(image.rect(), Qt::white);
    QtDC dc(&painter);
    // In this mode a logical unit is a hundredth of a millimetre, so at 96 dpi a width of 320
    // pixels is about 8467 units. It is set before the surface rectangle is asked for and the
    // molecule drawn.
    dc.SetMapMode(MM_HIMETRIC);
    molecule.Draw(&dc, dc.SurfaceRect(), 0xFFFFFF);
    return image;
}

// A grey pixel has three equal channels, so black lines with grey antialiased edges on white count
// as colourless. The scan stops at the first pixel whose channels differ.
bool hasColour(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel)) {
                return true;
            }
        }
    }
    return false;
}

// Pairs each set of options with the library style it must select. The first two cases expect the
// same style, which fixes colour as the default.
TEST(DrawTool, StylesAndColoursGiveTheLibrarysPicturesPixelForPixel)
{
    TempDir dir;
    struct Case {
        std::vector<std::string> options;
        DrawingStyle style;
        bool colour;
    };
    const Case cases[] = {
        {{}, DrawingStyle::Modern(), true},
        {{"--color"}, DrawingStyle::Modern(), true},
        {{"--no-color"}, DrawingStyle::Modern(false), false},
        {{"--style", "modern", "--no-color"}, DrawingStyle::Modern(false), false},
        {{"--style", "classic"}, DrawingStyle::Classic(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        const std::string out = dir.Path("caffeine.png");
        std::vector<std::string> arguments{"draw", kCaffeine, "-o", out, "--size", "320x240"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ToolResult result = runTool(arguments);
        ASSERT_EQ(result.status, 0) << result.err;
        // QImage comparison fails when the formats differ, even if the pixels match, and a decoded
        // PNG may come in another format than the RGB32 that drawnHere returns.
        const QImage png = pngAt(out).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(png.size(), QSize(320, 240));
        // PNG stores its resolution in pixels per metre, so the number comes back exactly.
        EXPECT_EQ(png.dotsPerMeterX(), 3780);
        EXPECT_EQ(hasColour(png), c.colour);
        EXPECT_TRUE(png == drawnHere(kCaffeine, c.style, 320, 240));
    }
    // Only the options of these cases are read; the style and the colour flag merely fill the
    // struct.
    const Case refused[] = {{{"--style", "fancy"}, DrawingStyle(), false}, {{"--color", "--no-color"}, DrawingStyle(), false}};
    for (const Case& c : refused) {
        std::vector<std::string> arguments{"draw", kCaffeine, "-o", dir.Path("x.png")};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ToolResult result = runTool(arguments);
        EXPECT_EQ(result.status, 2);
        // The message has to name the first option of the case. For the second case that is
        // --color itself, as the text of --no-color does not contain it.
        EXPECT_NE(result.err.find(c.options[0]), std::string::npos) << result.err;
    }
}

// Ethanol is record 1 and caffeine record 2 of one SD file, so the pictures show which record was
// taken.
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
    // Caffeine is the larger molecule and needs more ink, so this fails if --record 2 still drew
    // the first record.
    EXPECT_LT(inkPixels(ethanolPicture), inkPixels(caffeinePicture));
    EXPECT_NE(numberedPicture, caffeinePicture);

    ToolResult fromStdin = runTool({"draw", "-", "-o", dir.Path("stdin.png")}, ethanol);
    EXPECT_EQ(fromStdin.status, 0) << fromStdin.err;
    // The picture it is compared with came from the SD file without --record, so this also shows
    // that the first record is the one drawn by default.
    EXPECT_EQ(QImage(QString::fromStdString(dir.Path("stdin.png"))), ethanolPicture);
}

namespace {

// The file names of a directory's pictures, sorted.
std::vector<std::string> picturesIn(const std::string& folder)
{
    std::vector<std::string> names;
    // Directory iteration has no fixed order, hence the sort after this loop. A folder that does
    // not exist makes the iterator throw, which fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(DrawTool, PictureNamesSortInRecordOrderAndKeepEveryName)
{
    TempDir dir;
    const std::string ethanol = readFile("examples/ethanol.mol");
    // The first line of a molfile is its name. The body keeps the newline that ends that line, so
    // any name can be put directly in front of it.
    const std::string body = ethanol.substr(ethanol.find('\n'));
    // The literal is split after \xa9 because a hex escape takes as many hex digits as follow, and
    // the a and c of "actif" would be read as part of it.
    const char* const names[] = {"ethanol",  "my molecule ", "R\xc3\xa9" "actif/1", "-rf", ".hidden", "  ",
                                 "a+b_c.d-e", "\xce\xb1-pinene", "***",  "x",       "y",   "z"};
    std::string sd;
    for (const char* name : names) {
        sd += name + body + "$$$$\n";
    }
    const std::string file = dir.Write("twelve.sdf", sd);
    ASSERT_EQ(runTool({"draw", file, "-o", dir.Path("padded/")}).status, 0);
    // Twelve records make two-digit numbers, so name order is record order. A refused character
    // becomes an underscore, and the two UTF-8 bytes of one letter give a single one. A leading
    // dash or dot is replaced too, a trailing space is dropped, and a name with nothing usable,
    // such as blanks or "***", leaves the number alone.
    EXPECT_EQ(picturesIn(dir.Path("padded")),
              (std::vector<std::string>{"01-ethanol.png", "02-my_molecule.png", "03-R_actif_1.png", "04-_rf.png",
                                        "05-_hidden.png", "06.png", "07-a+b_c.d-e.png", "08-_-pinene.png", "09.png",
                                        "10-x.png", "11-y.png", "12-z.png"}));
    // Standard input is read once: its record count comes too late.
    ASSERT_EQ(runTool({"draw", "-", "-o", dir.Path("stream/")}, sd).status, 0);
    // The number is not padded here. The name still sorts first among 10, 11 and 12, because a
    // dash comes before the digits in ASCII.
    EXPECT_EQ(picturesIn(dir.Path("stream")).front(), "1-ethanol.png");
}

// Misuse and output that cannot be written must give status 2, a record that cannot be read status
// 1.
TEST(DrawTool, RefusesWhatItCannotDraw)
{
    TempDir dir;
    // The counts line announces V3000, which the reader refuses by name.
    const std::string broken = dir.Write("broken.mol", "broken\n  x\n\n  1  0  0  0  0  0            999 V3000\nM  END\n");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"draw", kCaffeine, "-o", dir.Path("x.gif")}, 2, "kelvane draw: OUT must end in .png, .svg or .pdf"},
        {{"draw", kCaffeine}, 2, "kelvane draw: no picture given (-o OUT)"},
        {{"draw", kCaffeine, "-o", dir.Path("x.png"), "-o", dir.Path("y.png")}, 2,
         "kelvane draw: option '-o' given more than once"},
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
        // Only the beginning of the error text is compared, so a case can leave out the part that
        // varies, such as the path after "cannot write ".
        EXPECT_EQ(result.err.compare(0, c.message.size(), c.message), 0) << result.err;
        // The cases share one directory, so a picture left by an early case would fail the later
        // ones as well. A missing file reads as a null image of width 0.
        EXPECT_FALSE(QImage(QString::fromStdString(dir.Path("x.png"))).width() > 0) << c.message;
    }
}

// Takes the two limits of the automatic size from extreme molecules and its growth from ordinary
// ones.
TEST(DrawTool, PictureSizeFollowsTheMoleculeUnlessGiven)
{
    TempDir dir;
    const std::string methane = dir.Write("methane.mol", kelvane::test::molfile({{"C"}}, {}));
    std::vector<kelvane::test::AtomLine> chainAtoms;
    std::vector<kelvane::test::BondLine> chainBonds;
    // A straight chain of 200 carbons 1.5 apart is 199 * 1.5 = 298.5 long and has no height. That
    // drives the width to the upper limit and the height to the lower one in a single picture.
    for (int i = 0; i < 200; ++i) {
        chainAtoms.push_back({"C", 1.5 * i, 0.0});
        if (i > 0) {
            // Bonds count atoms from 1 while i counts from 0: at i = 1 the bond joins atoms 1 and
            // 2, and at i = 199 it joins the last pair.
            chainBonds.push_back({i, i + 1, 1});
        }
    }
    const std::string chain = dir.Write("chain.mol", kelvane::test::molfile(chainAtoms, chainBonds));
    struct Case {
        std::string file;
        std::string name;
    };
    const Case cases[] = {{"examples/ethanol.mol", "ethanol"}, {kCaffeine, "caffeine"},
                          {"examples/cholesterol.mol", "cholesterol"},
                          {methane, "methane"}, {chain, "chain"}};
    for (const Case& c : cases) {
        ASSERT_EQ(runTool({"draw", c.file, "-o", dir.Path(c.name + ".png")}).status, 0) << c.name;
    }
    const QSize ethanol = pngAt(dir.Path("ethanol.png")).size();
    const QSize caffeinePicture = pngAt(dir.Path("caffeine.png")).size();
    const QSize cholesterol = pngAt(dir.Path("cholesterol.png")).size();
    EXPECT_LT(ethanol.width(), caffeinePicture.width());
    EXPECT_LT(caffeinePicture.width(), cholesterol.width());
    EXPECT_LT(caffeinePicture.width(), 600) << "a small molecule gets a small picture, so its labels stay small";
    EXPECT_EQ(pngAt(dir.Path("methane.png")).size(), QSize(120, 120)) << "the smallest picture";
    EXPECT_EQ(pngAt(dir.Path("chain.png")).size(), QSize(2400, 120)) << "held to the largest side";

    ASSERT_EQ(runTool({"draw", kCaffeine, "-o", dir.Path("given.png"), "--size", "640x480"}).status, 0);
    EXPECT_EQ(pngAt(dir.Path("given.png")).size(), QSize(640, 480));
}

TEST(DrawTool, AtomsAtOnePointAreDrawnWithAWarning)
{
    TempDir dir;
    // No coordinates are given for these atoms, so they all keep the same default position.
    const std::string flat = dir.Write("flat.mol", kelvane::test::molfile({{"C"}, {"C"}, {"O"}}, {{1, 2, 1}, {2, 3, 1}}));
    const ToolResult result = runTool({"draw", flat, "-o", dir.Path("flat.png")});
    // The missing layout is only a warning: the status stays 0 and a picture is still written.
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, flat + ": record 1: no 2D coordinates: every atom at one point\n");
    EXPECT_FALSE(pngAt(dir.Path("flat.png")).isNull());

    // The counterpart: a molecule with spread atoms must bring no warning.
    const ToolResult spread = runTool({"draw", "examples/ethanol.mol", "-o", dir.Path("ethanol.png")});
    EXPECT_EQ(spread.err, "");
}

// One plain file gives the reference bytes, and each other kind of output must receive exactly the
// same ones.
TEST(DrawTool, StandardOutputFifoAndLinksAreWrittenWhereTheyPoint)
{
    TempDir dir;
    const std::string expected = dir.Path("plain.png");
    ASSERT_EQ(runTool({"draw", kCaffeine, "-o", expected}).status, 0);
    const std::string picture = readFile(expected);
    // The first byte of a PNG signature is not a letter; the three after it spell PNG.
    ASSERT_EQ(picture.compare(1, 3, "PNG"), 0);

    const ToolResult toStdout = runTool({"draw", kCaffeine, "-o", "-"});
    EXPECT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out, picture);
    // A dash has no extension to tell the format by, so --format names it.
    const ToolResult svgToStdout = runTool({"draw", kCaffeine, "-o", "-", "--format", "svg"});
    EXPECT_NE(svgToStdout.out.find("<svg"), std::string::npos);

    // A link to a regular file: the file it names is replaced, the link stays.
    const std::string target = dir.Write("target.png", "old");
    const std::string link = dir.Path("link.png");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(runTool({"draw", kCaffeine, "-o", link}).status, 0);
    EXPECT_EQ(readFile(target), picture);
    EXPECT_TRUE(std::filesystem::is_symlink(link));

    // A FIFO is written into, not replaced by a file.
    const std::string fifo = dir.Path("fifo.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO blocks until the other end is opened too, so the reader has to run beside the
    // tool. With a deferred launch it would start only at get(), while the tool was already
    // waiting for it.
    std::future<std::string> read = std::async(std::launch::async, [&] { return readFile(fifo); });
    EXPECT_EQ(runTool({"draw", kCaffeine, "-o", fifo}).status, 0);
    EXPECT_EQ(read.get(), picture);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// Covers two ways to run out of space: a device that refuses each write, and a real filesystem
// with no room left.
TEST(DrawTool, WriteErrorsExitTwoAndLeaveNoFile)
{
    TempDir dir;
    // A link to a device is written directly: the device reports the full disk.
    if (access("/dev/full", W_OK) == 0) {
        const std::string link = dir.Path("full.png");
        ASSERT_EQ(symlink("/dev/full", link.c_str()), 0);
        for (const char* format : {"png", "svg", "pdf"}) {
            // The link ends in .png for all three runs, so --format must win over the extension.
            const ToolResult result = runTool({"draw", kCaffeine, "-o", link, "--format", format});
            EXPECT_EQ(result.status, 2) << format;
            EXPECT_EQ(result.err, "kelvane draw: cannot write " + link + ": No space left on device\n") << format;
        }
        struct stat device;
        // stat follows names to the device itself: it must still be a character device and not
        // have been replaced by an ordinary file.
        ASSERT_EQ(stat("/dev/full", &device), 0);
        EXPECT_TRUE(S_ISCHR(device.st_mode));
    }

    // A small filesystem that fills up: nothing is left behind, in any format.
    const std::string small = dir.Path("small");
    ASSERT_EQ(mkdir(small.c_str(), 0700), 0);
    // Mounting needs privileges that a test run often lacks. Skipping here loses only the second
    // half, as the device checks have already run.
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=8k") != 0) {
        GTEST_SKIP() << "cannot mount a small filesystem here: " << std::strerror(errno);
    }
    // Unmounted however the test ends, so the temporary directory can go.
    struct Unmount {
        std::string path;
        // Locals are destroyed in reverse order, and this one is declared after the TempDir, so
        // the unmount comes before the directory is removed. Files opened on the mount must be
        // closed by then, or it stays busy.
        ~Unmount() { umount(path.c_str()); }
    } unmount{small};
    // A picture there already is replaced only by a whole new one.
    const std::string existing = small + "/existing.svg";
    {
        // This picture has to be written before the filler, which leaves no room for it.
        std::FILE* f = std::fopen(existing.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("old", f);
        std::fclose(f);
    }
    const std::string filler = small + "/filler";
    {
        std::FILE* f = std::fopen(filler.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string block(1024, 'x');
        // Flushing after each block hands it to the filesystem at once, so the loop ends at the
        // first block that no longer fits instead of buffering past the limit.
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
    for (const std::string name : {"caffeine.png", "caffeine.svg", "caffeine.pdf", "existing.svg"}) {
        const std::string out = small + "/" + name;
        const ToolResult result = runTool({"draw", kCaffeine, "-o", out, "--size", "900x600"});
        EXPECT_EQ(result.status, 2) << name;
        EXPECT_EQ(result.err, "kelvane draw: cannot write " + out + ": No space left on device\n");
    }
    // The old content must survive the failed run, which rules out truncating the file before the
    // new picture is complete.
    EXPECT_EQ(readFile(existing), "old");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(small)) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    // The whole listing is compared, so a leftover temporary file under any name would show up as
    // well.
    EXPECT_EQ(left, (std::vector<std::string>{"existing.svg", "filler"}));
}

// Four records, the second unreadable, go into a directory with one worker and with four; the
// outcome must not depend on the number.
TEST(DrawTool, EveryRecordIntoADirectory)
{
    TempDir dir;
    const std::string ethanol = readFile("examples/ethanol.mol");
    const std::string caffeine = readFile(kCaffeine);
    const std::string broken = "broken\n  x\n\n  1  0  0  0  0  0            999 V3000\nM  END\n";
    // A name that would climb out of the directory if it were used as a path.
    const std::string renamed = "../escape" + caffeine.substr(caffeine.find('\n'));
    // The last record has an empty name line ending in CR LF, so the carriage return must not
    // count as a name.
    const std::string sd = dir.Write("set.sdf", ethanol + "$$$$\n" + broken + "$$$$\n" + renamed + "$$$$\n" +
                                                    "\r\n" + caffeine.substr(caffeine.find('\n') + 1) + "$$$$\n");
    // The run with one job comes first because its pictures are the reference for the run with
    // four.
    for (const char* jobs : {"1", "4"}) {
        const std::string out = dir.Path(std::string("pictures-") + jobs + "/");
        const ToolResult result = runTool({"draw", sd, "-o", out, "--jobs", jobs});
        EXPECT_EQ(result.status, 1) << jobs;
        EXPECT_EQ(result.err, sd + ": record 2: Format error in the .mol file, V3000 version is not supported.\n");
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(out)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        // The failed record leaves a gap at 2, so the numbers still match the records of the
        // input. In "../escape" the leading dot and the slash become underscores and the inner dot
        // stays, which gives "_._escape".
        EXPECT_EQ(names, (std::vector<std::string>{"1-ethanol.png", "3-_._escape.png", "4.png"})) << jobs;
        EXPECT_EQ(pngAt(out + "1-ethanol.png"), pngAt(dir.Path("pictures-1/1-ethanol.png")));
        EXPECT_EQ(pngAt(out + "3-_._escape.png").size(), pngAt(out + "4.png").size());
    }
    const ToolResult empty = runTool({"draw", dir.Write("empty.sdf", ""), "-o", dir.Path("none/")});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, dir.Path("empty.sdf") + ": no molfile records\n");
    const std::string plainFile = dir.Write("file", "x");
    // The trailing slash asks for a directory, but the name belongs to a regular file.
    const ToolResult notADirectory = runTool({"draw", sd, "-o", plainFile + "/"});
    EXPECT_EQ(notADirectory.status, 2);
    EXPECT_EQ(notADirectory.err, "kelvane draw: cannot create " + plainFile + "/: Not a directory\n");
    ASSERT_EQ(mkdir(dir.Path("svg").c_str(), 0700), 0);
    // A directory that already exists is recognised without the trailing slash. The status is 1
    // because the unreadable record is in this set too.
    EXPECT_EQ(runTool({"draw", sd, "-o", dir.Path("svg"), "--format", "svg"}).status, 1);
    EXPECT_TRUE(QSvgRenderer(QString::fromStdString(dir.Path("svg/1-ethanol.svg"))).isValid());
}

// Each molecule is drawn at a scale of its own, so its label fonts have
// sizes of their own, which each worker measures once and keeps: a picture
// drawn among others, by any worker, must be the one drawn alone.
TEST(DrawTool, APictureAmongOthersIsThePictureDrawnAlone)
{
    TempDir dir;
    // These serve both as file names under examples/ and as the record names expected in the
    // picture names, so an entry must match the name line of its file.
    const char* const molecules[] = {"ethanol", "caffeine", "cholesterol", "nitrobenzene",
                                     "glycine-zwitterion", "sodium-triphosphate", "tempo"};
    std::string sd;
    for (const char* molecule : molecules) {
        sd += readFile(std::string("examples/") + molecule + ".mol") + "$$$$\n";
    }
    const std::string file = dir.Write("set.sdf", sd);
    for (const char* format : {"svg", "png"}) {
        for (const char* jobs : {"1", "4"}) {
            const std::string out = dir.Path(std::string(format) + "-" + jobs + "/");
            // Seven records need only one digit, so the picture numbers below carry no padding.
            ASSERT_EQ(runTool({"draw", file, "-o", out, "--format", format, "--size", "300x300", "--jobs", jobs}).status,
                      0);
            for (size_t i = 0; i < std::size(molecules); ++i) {
                const std::string number = std::to_string(i + 1);
                const std::string alone = dir.Path(std::string("alone-") + number + "." + format);
                // Without --format the type follows the extension of the output name.
                ASSERT_EQ(runTool({"draw", file, "--record", number, "-o", alone, "--size", "300x300"}).status, 0);
                const std::string among = out + number + "-" + molecules[i] + "." + format;
                if (std::string(format) == "svg") {
                    // SVG is text and must agree byte for byte; PNG pictures are compared by their
                    // decoded pixels.
                    EXPECT_EQ(readFile(among), readFile(alone)) << among;
                } else {
                    EXPECT_EQ(pngAt(among), pngAt(alone)) << among;
                }
            }
        }
    }
}

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>
#include <zlib.h>

#include "ToolRun.h"

namespace {

const char kEthanol[] = "examples/ethanol.mol";
const char kCaffeine[] = "examples/caffeine.mol";

std::string gzipped(const std::string& text, const std::string& scratch)
{
    gzFile file = gzopen(scratch.c_str(), "wb");
    gzwrite(file, text.data(), static_cast<unsigned>(text.size()));
    gzclose(file);
    return readFile(scratch);
}

// What info reports about path, with the file name taken out so reports of
// the same records under other names compare equal.
std::string reportWithoutName(const std::vector<std::string>& arguments, const std::string& path)
{
    ToolResult result = runTool(arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    std::string out = result.out;
    const std::string name = "\"file\":\"" + path + "\"";
    for (size_t at; (at = out.find(name)) != std::string::npos;) {
        out.replace(at, name.size(), "\"file\":\"\"");
    }
    return out;
}

class ToolInputTest : public ::testing::Test {
protected:
    ToolInputTest()
    {
        for (int i = 0; i < 300; ++i) {
            records += readFile(i % 2 ? kCaffeine : kEthanol) + "$$$$\n";
        }
        plainPath = dir.Write("records.sdf", records);
    }

    TempDir dir;
    std::string records;
    std::string plainPath;
};

}  // namespace

TEST_F(ToolInputTest, GzipIsReadLikeThePlainFile)
{
    const std::string expected = reportWithoutName({"info", "--json", plainPath}, plainPath);
    const std::string gz = gzipped(records, dir.Path("scratch.gz"));
    const std::string half = gzipped(records.substr(0, records.size() / 2), dir.Path("scratch.gz"));
    const std::string rest = gzipped(records.substr(records.size() / 2), dir.Path("scratch.gz"));
    struct Case {
        const char* what;
        std::string name;
        std::string bytes;
    };
    const Case cases[] = {
        {"by its name", "records.sdf.gz", gz},
        {"by its magic bytes alone", "records.dat", gz},
        {"two members one after the other", "two.sdf.gz", half + rest},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Write(c.name, c.bytes);
        for (const char* jobs : {"-j1", "-j4"}) {
            EXPECT_EQ(reportWithoutName({"info", "--json", jobs, path}, path), expected) << c.what << " " << jobs;
        }
    }
    ToolResult piped = runTool({"info", "--json", "-"}, gz);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out.size(), expected.size() + 300 * std::string("stdin").size());
}

TEST_F(ToolInputTest, DamagedOrCutGzipIsAReadError)
{
    const std::string gz = gzipped(records, dir.Path("scratch.gz"));
    std::string damaged = gz;
    for (size_t i = gz.size() / 2; i < gz.size() / 2 + 64; ++i) {
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
    }
    struct Case {
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {damaged, "damaged gzip data"},
        {gz.substr(0, gz.size() - 20), "gzip data cut short"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Write("bad.sdf.gz", c.bytes);
        ToolResult result = runTool({"info", "--json", path});
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("kelvane info: cannot read " + path + ": " + c.reason + "\n"), std::string::npos)
            << result.err;
    }
}

TEST_F(ToolInputTest, AFileWithoutRecordsFails)
{
    for (const std::string& text : {std::string(), std::string("\n  \r\n\t\n")}) {
        const std::string path = dir.Write("empty.sdf", text);
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"info", path}, {"info", "--json", "-j3", path}}) {
            ToolResult result = runTool(arguments);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, path + ": no molfile records\n");
        }
        ToolResult piped = runTool({"info", "-"}, text);
        EXPECT_EQ(piped.status, 1);
        EXPECT_EQ(piped.err, "stdin: no molfile records\n");
    }
    ToolResult withOthers = runTool({"info", "--json", dir.Write("none.sdf", ""), kEthanol});
    EXPECT_EQ(withOthers.status, 1);
    EXPECT_NE(withOthers.out.find("\"name\":\"ethanol\""), std::string::npos);
}

TEST_F(ToolInputTest, NamesOfRecords)
{
    const std::string ethanol = readFile(kEthanol);
    const std::string body = ethanol.substr(ethanol.find('\n'));
    const std::string longName(100000, 'n');
    // 79 ASCII bytes, then a two-byte character that an 80-byte cut splits.
    const std::string utf8Name = std::string(79, 'u') + "\xc3\xa9" + "tail";
    struct Case {
        const char* what;
        std::string record;
        std::string name;
    };
    const Case cases[] = {
        {"carriage returns end no name", "ethanol\r\r" + body, "ethanol"},
        {"a valid record keeps a long name", longName + body, longName},
        {"a damaged record's name is its first 80 bytes", longName + "\nx\n", std::string(80, 'n')},
        {"a cut never splits a character", utf8Name + "\nx\n", std::string(79, 'u')},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Write("named.mol", c.record);
        ToolResult result = runTool({"info", "--json", path});
        EXPECT_NE(result.out.find(",\"name\":\"" + c.name + "\","), std::string::npos) << c.what;
    }
}

TEST_F(ToolInputTest, AFifoIsReadAsAStream)
{
    const std::string fifo = dir.Path("records.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&] { feedFifo(fifo, records); });
    const std::string out = reportWithoutName({"info", "--json", "-j3", fifo}, fifo);
    writer.join();
    EXPECT_EQ(out, reportWithoutName({"info", "--json", plainPath}, plainPath));
}

#include "tests/support/SdCorpus.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/SdRecordReader.h"

namespace kelvane {
namespace test {

namespace {

// A corpus file's bytes for the SD reader.
class FileBytes : public ByteSource {
public:
    explicit FileBytes(std::FILE* file) : m_file(file) {}
    long Read(char* buffer, size_t size) override
    {
        const size_t got = std::fread(buffer, 1, size, m_file);
        return got == 0 && std::ferror(m_file) ? -1 : static_cast<long>(got);
    }
    const std::string& Reason() const override { return m_reason; }

private:
    std::FILE* m_file;
    std::string m_reason = "read error";
};

std::vector<std::string> sdFilesBelow(const std::string& root)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".sdf") {
            files.push_back(fs::relative(it->path(), root, error).string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<CorpusRecord> loadSdCorpus(const std::string& root)
{
    std::vector<CorpusRecord> records;
    for (const std::string& file : sdFilesBelow(root)) {
        const std::string path = (std::filesystem::path(root) / file).string();
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
        if (in == nullptr) {
            continue;
        }
        FileBytes bytes(in.get());
        SdRecordReader reader(bytes);
        SdRecord record;
        while (reader.Next(record)) {
            records.push_back({file, static_cast<int>(record.number - 1), CString(record.text)});
        }
    }
    return records;
}

}  // namespace test
}  // namespace kelvane

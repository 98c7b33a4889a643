#include "app/InputFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

InputFile::~InputFile()
{
    if (m_owned) {
        std::fclose(m_file);
    }
}

bool InputFile::Open(const std::string& path)
{
    if (path == "-") {
        m_file = stdin;
        m_label = "stdin";
        return true;
    }
    m_label = path;
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file) {
        m_reason = std::strerror(errno);
        return false;
    }
    m_owned = true;
    struct stat status;
    if (fstat(fileno(m_file), &status) == 0 && S_ISDIR(status.st_mode)) {
        m_reason = std::strerror(EISDIR);
        return false;
    }
    return true;
}

bool InputFile::ReadAll(std::string& out, size_t maxBytes)
{
    char buffer[1 << 16];
    size_t got;
    size_t total = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, m_file)) > 0) {
        total += got;
        if (total > maxBytes) {
            m_reason = "larger than " + std::to_string(maxBytes >> 20) + " MiB";
            return false;
        }
        out.append(buffer, got);
    }
    if (std::ferror(m_file)) {
        m_reason = std::strerror(errno);
        return false;
    }
    return true;
}

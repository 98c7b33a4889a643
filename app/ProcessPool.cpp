// SPDX-License-Identifier: BSD-3-Clause
#include "app/ProcessPool.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

#include "app/StopRequest.h"
#include "app/WireBytes.h"

namespace {

// Batches sent to a worker and not yet answered: one to work on and a few
// waiting behind it, so a worker does not idle while this process, one
// among as many busy ones as there are cores, waits for its turn to send
// the next (with one waiting, workers idled a fifth of the time).
constexpr int kQueuePerWorker = 4;
// Batches submitted and not yet delivered, per worker: room for the others
// to go on while one slow batch holds up the delivery of those behind it.
constexpr long kWindowPerWorker = 8;
// Larger than any batch of records the readers let through, or its output.
constexpr uint64_t kMaxMessageBytes = uint64_t(1) << 30;

// Reads size bytes; how many came before the end of the stream or an error.
size_t readFully(int socket, char* bytes, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(socket, bytes + done, size - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    return done;
}

// One message: its length, then its bytes. False at the end of the stream,
// or when it ends (or fails) inside a message.
bool readMessage(int socket, std::string& body)
{
    uint64_t size = 0;
    if (readFully(socket, reinterpret_cast<char*>(&size), sizeof size) != sizeof size || size > kMaxMessageBytes) {
        return false;
    }
    body.resize(size);
    return readFully(socket, body.data(), size) == size;
}

// A message's bytes with room for its length in front, filled by sealed().
std::string unsealed()
{
    return std::string(sizeof(uint64_t), '\0');
}

std::string sealed(std::string&& message)
{
    const uint64_t size = message.size() - sizeof size;
    std::memcpy(message.data(), &size, sizeof size);
    return std::move(message);
}

bool sendAll(int socket, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t sent = ::send(socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        done += static_cast<size_t>(sent);
    }
    return true;
}

std::string request(long number, const RecordBatch& batch)
{
    std::string bytes = unsealed();
    wire_bytes::PutNumber(bytes, static_cast<uint64_t>(number));
    wire_bytes::PutText(bytes, batch.file);
    wire_bytes::PutNumber(bytes, batch.records.size());
    for (const SdRecord& record : batch.records) {
        wire_bytes::PutNumber(bytes, static_cast<uint64_t>(record.number));
        wire_bytes::PutNumber(bytes, (record.oversized ? 1 : 0) | (record.terminated ? 2 : 0));
        wire_bytes::PutText(bytes, record.text.str());
    }
    return sealed(std::move(bytes));
}

bool readRequest(const std::string& bytes, long& number, RecordBatch& batch)
{
    size_t at = 0;
    uint64_t value = 0;
    uint64_t count = 0;
    if (!wire_bytes::GetNumber(bytes, at, value) || !wire_bytes::GetText(bytes, at, batch.file) ||
        !wire_bytes::GetNumber(bytes, at, count)) {
        return false;
    }
    number = static_cast<long>(value);
    batch.records.clear();
    std::string text;
    for (uint64_t i = 0; i < count; ++i) {
        SdRecord record;
        uint64_t flags = 0;
        if (!wire_bytes::GetNumber(bytes, at, value) || !wire_bytes::GetNumber(bytes, at, flags) ||
            !wire_bytes::GetText(bytes, at, text)) {
            return false;
        }
        record.number = static_cast<long>(value);
        record.oversized = (flags & 1) != 0;
        record.terminated = (flags & 2) != 0;
        record.text = CString(text);
        batch.records.push_back(std::move(record));
    }
    return true;
}

std::string describeEnd(pid_t pid, int status)
{
    std::string how;
    if (WIFSIGNALED(status)) {
        how = "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    } else {
        how = "exit status " + std::to_string(WEXITSTATUS(status));
    }
    return "worker process " + std::to_string(pid) + " ended unexpectedly: " + how;
}

}  // namespace

ProcessPool::ProcessPool(int processes, Start start, Deliver deliver)
    : m_start(std::move(start)), m_processes(static_cast<size_t>(std::max(processes, 1))),
      m_deliver(std::move(deliver))
{
    if (m_processes == 1) {
        m_inlineWork = m_start();
    }
    // Never moved: Submit() holds on to the worker it chose.
    m_workers.reserve(m_processes);
}

ProcessPool::~ProcessPool()
{
    if (std::any_of(m_workers.begin(), m_workers.end(), [](const Worker& w) { return w.socket >= 0; })) {
        stop();
        while (std::any_of(m_workers.begin(), m_workers.end(), [](const Worker& w) { return w.socket >= 0; })) {
            pump();
        }
    }
}

ProcessPool::Worker* ProcessPool::workerWithRoom()
{
    const long window = kWindowPerWorker * static_cast<long>(m_processes);
    if (m_submitted - m_delivered >= window) {
        return nullptr;
    }
    Worker* chosen = nullptr;
    for (Worker& worker : m_workers) {
        if (worker.socket >= 0 && worker.inFlight < kQueuePerWorker &&
            (!chosen || worker.inFlight < chosen->inFlight)) {
            chosen = &worker;
        }
    }
    if ((!chosen || chosen->inFlight > 0) && m_workers.size() < m_processes && startWorker()) {
        chosen = &m_workers.back();
    }
    return chosen;
}

bool ProcessPool::startWorker()
{
    int ends[2];
    const bool paired = ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0;
    const pid_t pid = paired ? forkWorker(ends) : -1;
    if (pid < 0) {
        const int error = errno;
        if (paired) {
            ::close(ends[0]);
            ::close(ends[1]);
        }
        // The workers there are go on alone; without one there is no pool.
        if (m_workers.empty()) {
            m_failure = std::string("cannot start a worker process: ") + std::strerror(error);
            stop();
        }
        m_processes = m_workers.size();
        return false;
    }
    ::close(ends[1]);
    Worker worker;
    worker.pid = pid;
    worker.socket = ends[0];
    m_workers.push_back(std::move(worker));
    return true;
}

pid_t ProcessPool::forkWorker(const int ends[2])
{
    // Whatever this process has buffered would be written again by the
    // worker; a stop that came before the worker had its own would be lost.
    std::fflush(nullptr);
    sigset_t stops;
    sigset_t before;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &stops, &before);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        for (const Worker& other : m_workers) {
            if (other.socket >= 0) {
                ::close(other.socket);
            }
        }
        StopRequest::InstallAfterFork();
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        serve(ends[1], m_start);
    }
    const int error = errno;
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return pid;
}

void ProcessPool::serve(int socket, const Start& start)
{
    {
        const Work work = start();
        std::string message;
        RecordBatch batch;
        BatchOutput output;
        long number = 0;
        while (!StopRequest::Requested() && readMessage(socket, message) && readRequest(message, number, batch)) {
            output.Clear();
            const bool keepGoing = work(batch, output);
            std::string reply = unsealed();
            wire_bytes::PutNumber(reply, static_cast<uint64_t>(number));
            wire_bytes::PutNumber(reply, keepGoing ? 1 : 0);
            output.AppendTo(reply);
            if (!sendAll(socket, sealed(std::move(reply)))) {
                break;
            }
        }
    }
    std::fflush(nullptr);
    // Not exit(): the handlers and destructors registered are the parent's.
    ::_exit(StopRequest::Signal() != 0 ? 128 + StopRequest::Signal() : 0);
}

bool ProcessPool::Submit(RecordBatch&& batch)
{
    if (m_inlineWork) {
        m_inlineOutput.Clear();
        const bool keepGoing = m_inlineWork(batch, m_inlineOutput);
        m_deliver(m_inlineOutput);
        m_workStopped = !keepGoing;
        m_stopping = !keepGoing;
        return keepGoing;
    }
    Worker* chosen = nullptr;
    while (!m_stopping && !(chosen = workerWithRoom())) {
        pump();
    }
    if (m_stopping) {
        return false;
    }
    chosen->unsent += request(m_submitted++, batch);
    ++chosen->inFlight;
    sendSome(*chosen);
    // Sent whole before the caller reads on, so no worker waits on a reader
    // that blocks on its input.
    while (!m_stopping && !chosen->unsent.empty()) {
        pump();
    }
    return !m_stopping;
}

void ProcessPool::Drain()
{
    if (m_workers.empty()) {
        return;
    }
    while (!m_stopping && m_delivered < m_submitted) {
        pump();
    }
    for (Worker& worker : m_workers) {
        if (worker.socket >= 0 && !worker.told) {
            ::shutdown(worker.socket, SHUT_WR);
            worker.told = true;
        }
    }
    while (std::any_of(m_workers.begin(), m_workers.end(), [](const Worker& w) { return w.socket >= 0; })) {
        pump();
    }
    // After a stop, what the workers finished, in order, past the batches
    // they never took.
    for (const auto& [number, output] : m_received) {
        m_deliver(output);
    }
    m_delivered = m_submitted;
    m_received.clear();
}

void ProcessPool::pump()
{
    if (!m_stopping && StopRequest::Requested()) {
        stop();
    }
    std::vector<pollfd> waits;
    std::vector<Worker*> owners;
    for (Worker& worker : m_workers) {
        if (worker.socket >= 0) {
            const short out = worker.unsent.empty() ? 0 : POLLOUT;
            waits.push_back({worker.socket, static_cast<short>(POLLIN | out), 0});
            owners.push_back(&worker);
        }
    }
    // The wake descriptor stays readable once a stop came: watched only
    // until then.
    if (!m_stopping && StopRequest::WakeDescriptor() >= 0) {
        waits.push_back({StopRequest::WakeDescriptor(), POLLIN, 0});
    }
    if (waits.empty() || ::poll(waits.data(), waits.size(), -1) <= 0) {
        return;
    }
    for (size_t i = 0; i < owners.size(); ++i) {
        if ((waits[i].revents & POLLOUT) != 0) {
            sendSome(*owners[i]);
        }
        if ((waits[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            receive(*owners[i]);
        }
    }
}

void ProcessPool::sendSome(Worker& worker)
{
    while (worker.sentBytes < worker.unsent.size()) {
        const ssize_t sent = ::send(worker.socket, worker.unsent.data() + worker.sentBytes,
                                    worker.unsent.size() - worker.sentBytes, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent < 0) {
            // Full: the rest goes when it drains. Gone: its end is read next.
            return;
        }
        worker.sentBytes += static_cast<size_t>(sent);
    }
    worker.unsent.clear();
    worker.sentBytes = 0;
}

// The worker sends each reply whole without waiting for anything, so once
// its first byte is here the rest can be waited for.
void ProcessPool::receive(Worker& worker)
{
    std::string message;
    if (!readMessage(worker.socket, message)) {
        ended(worker);
        return;
    }
    size_t at = 0;
    uint64_t number = 0;
    uint64_t keepGoing = 0;
    BatchOutput output;
    if (!wire_bytes::GetNumber(message, at, number) || !wire_bytes::GetNumber(message, at, keepGoing) ||
        !output.ReadFrom(message, at)) {
        ended(worker);
        return;
    }
    --worker.inFlight;
    m_received[static_cast<long>(number)] = std::move(output);
    if (keepGoing == 0) {
        m_workStopped = true;
        stop();
    }
    deliverReady();
}

void ProcessPool::ended(Worker& worker)
{
    ::close(worker.socket);
    worker.socket = -1;
    worker.inFlight = 0;
    worker.unsent.clear();
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!m_stopping && StopRequest::Requested()) {
        stop();
    }
    const bool expected = worker.told && (m_stopping || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
    if (!expected) {
        if (m_failure.empty()) {
            m_failure = describeEnd(worker.pid, status);
        }
        stop();
    }
}

void ProcessPool::deliverReady()
{
    for (auto next = m_received.begin(); next != m_received.end() && next->first == m_delivered;
         next = m_received.erase(next)) {
        m_deliver(next->second);
        ++m_delivered;
    }
}

void ProcessPool::stop()
{
    m_stopping = true;
    for (Worker& worker : m_workers) {
        if (worker.socket < 0) {
            continue;
        }
        if (!worker.told) {
            ::shutdown(worker.socket, SHUT_WR);
            worker.told = true;
        }
        worker.unsent.clear();
        worker.sentBytes = 0;
        ::kill(worker.pid, SIGTERM);
    }
}

/*
 * Hands jobs from callers to one writer thread through a queue guarded by a mutex. WriteBytes
 * pushes a job and signals wake_; Run pops jobs one by one, writes them and signals idle_ once the
 * queue is empty, which releases Flush. Failures gather in a shared list that Flush and
 * TakeFailures empty as they return it.
 */
#include "engine/io/BackgroundWriter.h"

#include <utility>

namespace engine {

BackgroundWriter::BackgroundWriter(DataFolder folder)
    : storage_(std::move(folder)), thread_([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

Result<void> BackgroundWriter::WriteBytes(const SaveFile& file, std::vector<std::uint8_t> bytes) {
    if (auto refused = SaveStorage::CheckWrite(file, bytes.size()); !refused)
        return refused;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({file, std::move(bytes)});
    }
    wake_.notify_one();
    return Result<void>();
}

std::vector<Error> BackgroundWriter::Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last job leaves it before its write has finished.
    idle_.wait(lock, [this] { return queue_.empty() && writing_ == 0; });
    return std::exchange(failures_, {});
}

std::vector<Error> BackgroundWriter::TakeFailures() {
    std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

std::size_t BackgroundWriter::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + writing_;
}

void BackgroundWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return;  // stopping, and everything handed over is written
        Job job = std::move(queue_.front());
        queue_.pop_front();
        ++writing_;
        // The disk work runs unlocked, so callers can queue more meanwhile; writing_ keeps this
        // job counted.
        lock.unlock();
        Result<void> written = storage_.WriteBytes(job.file, job.bytes);
        lock.lock();
        --writing_;
        if (!written)
            failures_.push_back(written.Error());
        if (queue_.empty())
            idle_.notify_all();
    }
}

}  // namespace engine

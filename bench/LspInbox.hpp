#pragma once
// For the benches that drive the language server in-process: what the server writes,
// each message with the time it was handed to the writer, and the script read whole.

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

struct Message {
    std::string body;
    Clock::time_point at;
};

class Inbox {
public:
    void put(const std::string& body)
    {
        const auto now = Clock::now();
        std::lock_guard<std::mutex> lock(mutex);
        messages.push_back(Message{body, now});
        arrived.notify_all();
    }
    // The first message whose text holds `needle`; the others are dropped.
    Message take(const std::string& needle)
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            for (Message& message : messages) {
                if (message.body.find(needle) != std::string::npos) {
                    Message found = std::move(message);
                    messages.clear();
                    return found;
                }
            }
            arrived.wait(lock);
        }
    }

private:
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Message> messages;
};

// The whole of a file, or false when it cannot be read.
inline bool readWhole(const std::string& file, std::string& text)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    text = read.str();
    return static_cast<bool>(in);
}

}  // namespace bench

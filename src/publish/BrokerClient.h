#pragma once

#include "publish/BrokerAddress.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

struct mosquitto;
struct mosquitto_message;

// How to reach and log in to the broker, and what it says for us when we vanish.
struct BrokerOptions
{
    BrokerAddress address;
    std::string clientId;
    std::string username;
    std::string password; // never written anywhere
    std::string caFile;   // TLS: the certificates the broker's may be signed by
    std::string certFile; // TLS: our own certificate and key, when the broker asks for one
    std::string keyFile;
    std::string willTopic;   // retained, given by the broker when the connection is lost
    std::string willPayload; // unless we said goodbye
};

struct BrokerMessage
{
    std::string topic;
    std::string payload;
};

// One client of an MQTT broker through libmosquitto, whose own thread keeps the connection:
// it connects, and after a loss reconnects with a back-off that grows from one second to
// kLongestRetry, for ever. The caller's thread publishes and takes the messages that came;
// it learns of every new connection (TakeNewConnection), after which the broker may have lost
// what was retained and the subscriptions are made again here. Nothing is queued while the
// connection is down: a publish then is dropped, so that a long absence costs no memory.
class BrokerClient
{
public:
    static constexpr std::chrono::seconds kLongestRetry{10};

    explicit BrokerClient(BrokerOptions options);
    ~BrokerClient();
    BrokerClient(const BrokerClient &) = delete;
    BrokerClient &operator=(const BrokerClient &) = delete;

    // Sets the client up and starts connecting; false with `error` when it cannot even try (a
    // certificate file that cannot be used). An unreachable broker is no error: it is tried
    // again and again.
    bool Start(std::string &error);

    bool Connected() const { return m_connected.load(); }
    // True once after each connection the broker accepted.
    bool TakeNewConnection() { return m_newConnection.exchange(false); }

    // Subscribed now when connected and again on every connection.
    void Subscribe(const std::string &topic);
    // QoS 1 for what is retained, 0 for the rest. False when it was dropped (not connected).
    bool Publish(const std::string &topic, const std::string &payload, bool retain);

    // Waits up to `wait` for a message or a new connection (and before the first connection,
    // tries again when it is due); false when a stop came.
    bool Wait(std::chrono::milliseconds wait);
    std::vector<BrokerMessage> TakeMessages();

    // Publishes the retained `payload` on `topic` (offline), waits a little for the broker to
    // take it, and disconnects cleanly, so that the broker does not give the last will too.
    void Stop(const std::string &topic, const std::string &payload);

private:
    static void OnConnect(mosquitto *client, void *self, int code);
    static void OnDisconnect(mosquitto *client, void *self, int code);
    static void OnMessage(mosquitto *client, void *self, const mosquitto_message *message);
    static void OnPublish(mosquitto *client, void *self, int messageId);
    // Connects and starts libmosquitto's thread; false when the thread did not start.
    bool TryToConnect();
    void Wake();
    void SayOnce(const std::string &text);

    BrokerOptions m_options;
    mosquitto *m_client = nullptr;
    bool m_looping = false; // libmosquitto's thread keeps the connection from then on
    std::chrono::steady_clock::time_point m_nextTry;
    std::chrono::milliseconds m_retryDelay{1000};
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_newConnection{false};
    std::atomic<int> m_lastAcknowledged{0};
    std::mutex m_mutex; // guards what follows
    std::vector<std::string> m_subscriptions;
    std::vector<BrokerMessage> m_messages;
    std::size_t m_droppedMessages = 0;
    std::string m_lastSaid;
};

/*
 * Keeps a connection to an MQTT broker and passes messages between two threads. The caller's
 * thread runs Start, Subscribe, Publish, Wait, TakeMessages and Stop; libmosquitto's thread runs
 * the On... callbacks, which only record what happened and write a byte to a pipe. That byte ends
 * the caller's poll in Wait, after which the caller collects the messages and the new-connection
 * flag. Queues and texts are shared under the mutex, single flags as atomics. Start must come
 * first, since it makes the pipe and the client the rest use.
 */
#include "publish/BrokerClient.h"

#include "comm/port/PortInterrupt.h"

#include <mosquitto.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace {

constexpr int kKeepAliveSeconds = 10;
constexpr int kRetainedQos = 1;
constexpr std::size_t kLongestQueue = 256; // set requests waiting for the poll to let them in
constexpr std::chrono::milliseconds kGoodbyeWait{2000};

void InitLibrary()
{
    // The library's setup is global to the process, so it runs once however many clients are
    // started.
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

} // namespace

BrokerClient::BrokerClient(BrokerOptions options)
    : m_options(std::move(options))
{}

BrokerClient::~BrokerClient()
{
    // The thread is stopped before the client is destroyed, and the pipe is closed last, because a
    // callback still running would use both. After Stop the thread has ended already and m_looping
    // is false.
    if (m_client) {
        if (m_looping)
            mosquitto_loop_stop(m_client, true);
        mosquitto_destroy(m_client);
    }
    if (m_wakeRead >= 0)
        ::close(m_wakeRead);
    if (m_wakeWrite >= 0)
        ::close(m_wakeWrite);
}

bool BrokerClient::Start(std::string &error)
{
    InitLibrary();
    int pipeEnds[2];
    // Both ends are non-blocking: Wake must not hang on a full pipe, and the draining loop in Wait
    // ends only because a read from an empty pipe fails at once.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = "no pipe for the broker's thread";
        return false;
    }
    m_wakeRead = pipeEnds[0];
    m_wakeWrite = pipeEnds[1];
    // The clean session means the broker keeps no subscriptions for us, so OnConnect makes them
    // again. The last argument comes back to each callback as self, so the object must stay at its
    // address.
    m_client = mosquitto_new(m_options.clientId.c_str(), true, this);
    if (!m_client) {
        error = "libmosquitto made no client";
        return false;
    }
    mosquitto_connect_callback_set(m_client, OnConnect);
    mosquitto_disconnect_callback_set(m_client, OnDisconnect);
    mosquitto_message_callback_set(m_client, OnMessage);
    mosquitto_publish_callback_set(m_client, OnPublish);
    mosquitto_reconnect_delay_set(m_client, 1, static_cast<unsigned>(kLongestRetry.count()), true);
    // The will, the login and TLS are all set before the first connect, because the broker
    // receives the will and the login in the connect request itself.
    if (!m_options.willTopic.empty()
        && mosquitto_will_set(m_client, m_options.willTopic.c_str(),
                              static_cast<int>(m_options.willPayload.size()),
                              m_options.willPayload.data(), kRetainedQos, true)
               != MOSQ_ERR_SUCCESS) {
        error = "the last will is not a valid topic: " + m_options.willTopic;
        return false;
    }
    if (!m_options.username.empty()
        && mosquitto_username_pw_set(m_client, m_options.username.c_str(),
                                     m_options.password.empty() ? nullptr
                                                                : m_options.password.c_str())
               != MOSQ_ERR_SUCCESS) {
        error = "the user name is refused by libmosquitto";
        return false;
    }
    if (m_options.address.tls) {
        const auto orNull = [](const std::string &path) {
            return path.empty() ? nullptr : path.c_str();
        };
        // Without --cafile the system's certificates are trusted, as a browser does; our own
        // certificate comes only with the authority that signed the broker's.
        const int tls = m_options.caFile.empty()
                            ? mosquitto_int_option(m_client, MOSQ_OPT_TLS_USE_OS_CERTS, 1)
                            : mosquitto_tls_set(m_client, m_options.caFile.c_str(), nullptr,
                                                orNull(m_options.certFile),
                                                orNull(m_options.keyFile), nullptr);
        if (tls != MOSQ_ERR_SUCCESS) {
            error = std::string("TLS cannot be set up: ") + mosquitto_strerror(tls);
            return false;
        }
    }
    // A broker that is not there yet is no reason to stop: it is tried again (Wait).
    if (!TryToConnect()) {
        error = "libmosquitto started no thread";
        return false;
    }
    return true;
}

bool BrokerClient::TryToConnect()
{
    // libmosquitto's thread retries a connection it lost, but not one that never was: a
    // refused first connect (no broker listening yet) is retried here, with the same back-off.
    const int connect = mosquitto_connect_async(m_client, m_options.address.host.c_str(),
                                                m_options.address.port, kKeepAliveSeconds);
    if (connect != MOSQ_ERR_SUCCESS) {
        SayOnce(std::string("broker not reached: ") + mosquitto_strerror(connect));
        // The delay is used first and doubled afterwards, so failed tries are followed by pauses
        // of 1, 2, 4, 8 and then 10 seconds. True is returned because a later Wait tries again.
        m_nextTry = std::chrono::steady_clock::now() + m_retryDelay;
        m_retryDelay = std::min<std::chrono::milliseconds>(m_retryDelay * 2, kLongestRetry);
        return true;
    }
    // The stop signals go to the program's own threads: one that cut a wait of the broker's
    // thread short would drop the connection before offline is said.
    sigset_t stops;
    sigset_t before;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    // A new thread inherits the signal mask of the one that creates it, so the signals are blocked
    // just around the start and the caller's own mask is put back afterwards.
    pthread_sigmask(SIG_BLOCK, &stops, &before);
    const int started = mosquitto_loop_start(m_client);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    m_looping = started == MOSQ_ERR_SUCCESS;
    return m_looping;
}

void BrokerClient::Subscribe(const std::string &topic)
{
    {
        // The topic is remembered even while disconnected; OnConnect subscribes to the whole list
        // once the broker accepts.
        const std::lock_guard lock(m_mutex);
        m_subscriptions.push_back(topic);
    }
    if (Connected())
        mosquitto_subscribe(m_client, nullptr, topic.c_str(), kRetainedQos);
}

bool BrokerClient::Publish(const std::string &topic, const std::string &payload, bool retain)
{
    if (!Connected())
        return false;
    return mosquitto_publish(m_client, nullptr, topic.c_str(), static_cast<int>(payload.size()),
                             payload.data(), retain ? kRetainedQos : 0, retain)
           == MOSQ_ERR_SUCCESS;
}

bool BrokerClient::Wait(std::chrono::milliseconds wait)
{
    // Only until the library's thread runs; from then on it reconnects by itself and this branch
    // is skipped.
    if (!m_looping && m_client) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= m_nextTry && !TryToConnect())
            SayOnce("libmosquitto started no thread");
        // The sleep is cut to the time of the next try. Rounding up avoids waking a fraction of a
        // millisecond early and finding the try not yet due.
        if (!m_looping)
            wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(m_nextTry - now));
        wait = std::max(wait, std::chrono::milliseconds(0));
    }
    pollfd wake{m_wakeRead, POLLIN, 0};
    const int ready = PortInterrupt::Poll(wake, static_cast<int>(wait.count()));
    if (ready > 0) {
        char drain[64];
        // All waiting bytes are read, since many wakes may have piled up and any byte left over
        // would end the next wait at once.
        while (::read(m_wakeRead, drain, sizeof drain) > 0) {
        }
    }
    return !PortInterrupt::Raised();
}

std::vector<BrokerMessage> BrokerClient::TakeMessages()
{
    const std::lock_guard lock(m_mutex);
    std::vector<BrokerMessage> messages;
    // Swapping empties the shared queue in one step, so the callback is held up only briefly and
    // can fill it again.
    messages.swap(m_messages);
    if (m_droppedMessages > 0) {
        std::cerr << "qx725ctl publish: " << m_droppedMessages
                  << " request(s) dropped: too many waiting\n";
        m_droppedMessages = 0;
    }
    return messages;
}

void BrokerClient::Stop(const std::string &topic, const std::string &payload)
{
    if (!m_client)
        return;
    // The publish fills in the message's id, and OnPublish stores the id the broker acknowledged.
    // The loop ends when the two match, the connection drops or two seconds have passed.
    int messageId = 0;
    if (Connected()
        && mosquitto_publish(m_client, &messageId, topic.c_str(), static_cast<int>(payload.size()),
                             payload.data(), kRetainedQos, true)
               == MOSQ_ERR_SUCCESS) {
        // The stop that ends the program is raised already, so the wait is a plain sleep.
        const auto end = std::chrono::steady_clock::now() + kGoodbyeWait;
        while (m_lastAcknowledged.load() != messageId && Connected()
               && std::chrono::steady_clock::now() < end)
            ::usleep(10'000);
    }
    // The disconnect has to come before the unforced loop stop, which waits for the thread to end
    // by itself.
    mosquitto_disconnect(m_client);
    if (m_looping)
        mosquitto_loop_stop(m_client, false);
    m_looping = false;
    m_connected = false;
}

void BrokerClient::OnConnect(mosquitto *client, void *self, int code)
{
    auto &me = *static_cast<BrokerClient *>(self);
    if (code != 0) {
        me.SayOnce(std::string("broker refused the connection: ") + mosquitto_connack_string(code));
        return;
    }
    me.SayOnce("connected to the broker");
    std::vector<std::string> topics;
    {
        const std::lock_guard lock(me.m_mutex);
        // The list is copied so that the lock is not held during the calls into the library.
        topics = me.m_subscriptions;
    }
    for (const std::string &topic : topics)
        mosquitto_subscribe(client, nullptr, topic.c_str(), kRetainedQos);
    me.m_connected = true;
    // The flag is set before the wake, so a caller roused by the byte already finds the new
    // connection.
    me.m_newConnection = true;
    me.Wake();
}

void BrokerClient::OnDisconnect(mosquitto *, void *self, int code)
{
    auto &me = *static_cast<BrokerClient *>(self);
    me.m_connected = false;
    // Code 0 is the disconnect we asked for in Stop, so only other codes are reported as a loss.
    if (code != 0)
        me.SayOnce(std::string("connection to the broker lost: ") + mosquitto_strerror(code));
}

void BrokerClient::OnMessage(mosquitto *, void *self, const mosquitto_message *message)
{
    auto &me = *static_cast<BrokerClient *>(self);
    {
        const std::lock_guard lock(me.m_mutex);
        // When the queue is full the newest request is dropped and counted, and TakeMessages
        // reports the count. No wake is needed, as the queued messages have each caused one.
        if (me.m_messages.size() >= kLongestQueue) {
            ++me.m_droppedMessages;
            return;
        }
        me.m_messages.push_back(
            {message->topic, std::string(static_cast<const char *>(message->payload),
                                         static_cast<std::size_t>(message->payloadlen))});
    }
    // The message is queued and the lock released before the wake, so the caller finds it and does
    // not have to wait for the mutex.
    me.Wake();
}

void BrokerClient::OnPublish(mosquitto *, void *self, int messageId)
{
    static_cast<BrokerClient *>(self)->m_lastAcknowledged = messageId;
}

void BrokerClient::Wake()
{
    const char one = 1;
    // A full pipe is awake already.
    [[maybe_unused]] const auto written = ::write(m_wakeWrite, &one, 1);
}

// What the connection does goes to stderr when it changes, not at every retry.
void BrokerClient::SayOnce(const std::string &text)
{
    {
        // Both threads report here, so the comparison needs the lock. Only the last text is
        // remembered: a repeated failure is printed once, but is printed again after a different
        // message such as a successful connection.
        const std::lock_guard lock(m_mutex);
        if (text == m_lastSaid)
            return;
        m_lastSaid = text;
    }
    std::cerr << "qx725ctl publish: " << text << "\n";
}

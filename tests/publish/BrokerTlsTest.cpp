/*
 * Runs the publisher against a broker set up with TLS, a user and a password. The test makes its
 * certificates first, then the broker's user file, and starts the broker with both. The publisher
 * is then started twice, with a password file that others may read and with one that only its
 * owner may read. The first run must end with exit code 2, the second must get its messages
 * through to a subscriber that logs in the same way.
 */
#include "publish/PublishBrokerFixture.h"

#include <sys/stat.h>

namespace {

class BrokerTlsTest : public PublishBrokerFixture
{
protected:
    // A certificate authority of the test's own and the broker's certificate it signed, for
    // 127.0.0.1.
    BrokerTls MakeCertificates() const
    {
        const std::string dir = m_temp.Path();
        // With -nodes the private keys are written without a passphrase, so nothing has to be
        // typed when they are used.
        const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        // The authority comes first because its key signs the server's request. The address goes
        // into subjectAltName as an IP entry, where clients look when they connect to an address
        // and not to a name. Joined by &&, the commands stop at the first failure, and 2>&1 brings
        // openssl's messages into the output printed below.
        const ProgramResult made = RunProgram(
            "cd '" + dir + "' && openssl req -x509" + ec
            + " -keyout ca.key -out ca.pem -days 2 -subj /CN=qx725-test-ca 2>&1 && openssl req" + ec
            + " -keyout server.key -out server.csr -subj /CN=127.0.0.1 2>&1"
            + " && printf 'subjectAltName=IP:127.0.0.1\\n' >san.ext && openssl x509 -req"
            + " -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2"
            + " -extfile san.ext 2>&1");
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
        // method that returns one.
        EXPECT_EQ(made.exitCode, 0) << made.output;
        return {dir + "/ca.pem", dir + "/server.pem", dir + "/server.key"};
    }

    std::string PasswordFile(mode_t mode) const
    {
        std::string path = m_temp.Path() + "/password";
        // The unnamed stream closes at the end of this statement, so the password is on disk
        // before the mode changes. Both calls use the same path, and rewriting a file keeps its
        // old mode, hence the explicit chmod.
        std::ofstream(path) << kPassword << "\n";
        ::chmod(path.c_str(), mode);
        return path;
    }

    static constexpr const char *kPassword = "s3cret-of-line-1";
};

TEST_F(BrokerTlsTest, TlsBrokerWithAUserAndAPasswordFile)
{
    StartLine();
    const BrokerTls tls = MakeCertificates();
    const std::string users = m_temp.Path() + "/users";
    ASSERT_EQ(RunProgram("mosquitto_passwd -b -c '" + users + "' line1 " + kPassword).exitCode, 0);
    StartBroker(tls, users);
    // The list ends with an option that still lacks its value; each run appends the path of its
    // own password file.
    const std::vector<std::string> login
        = {"--cafile", tls.caFile, "--username", "line1", "--password-file"};

    // A password others may read is refused before anything is tried, and never shown.
    std::vector<std::string> open = login;
    open.push_back(PasswordFile(0644));
    auto refused = StartPublisher(open, BrokerUrl("mqtts"));
    const std::string said = refused->ErrorOutput();
    EXPECT_EQ(refused->Stop(), 2) << said;
    EXPECT_NE(said.find("chmod 600"), std::string::npos) << said;
    EXPECT_EQ(said.find(kPassword), std::string::npos) << said;

    std::vector<std::string> closed = login;
    // This rewrites the file the first publisher was given, so that one has to be stopped before.
    closed.push_back(PasswordFile(0600));
    auto publisher = StartPublisher(closed, BrokerUrl("mqtts"));
    const std::string subscriber
        = "--cafile '" + tls.caFile + "' -u line1 -P " + std::string(kPassword);
    EXPECT_EQ(Retained("plant/L1/status", 10, subscriber), "online")
        << publisher->ErrorOutput() << m_broker->Log();
    EXPECT_EQ(Read("plant/L1/001/monitor", 1, 5, subscriber).size(), 1u);
    // The broker took the user and the password at once.
    EXPECT_EQ(publisher->ErrorOutput().find("refused"), std::string::npos);
}

} // namespace

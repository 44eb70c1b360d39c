#include "SimCtlFixture.h"

#include "comm/protocol/RegisterMap.h"

// An exception reply with a code the drives do not use is reported with its code, not with an
// empty message.

namespace {

class ExceptionMessageTest : public SimCtlFixture
{};

TEST_F(ExceptionMessageTest, ReadNamesTheCode)
{
    Fault fault{FaultKind::ExceptionOn, DriveRegister::Version, 0x02};
    StartLine({Drive(1, {fault})});
    const CtlResult result = Ctl("read -q -o '" + File("x.qx7") + "'");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("错误消息: 异常代码 02: 非法数据地址\n"), std::string::npos)
        << result.err;
}

} // namespace

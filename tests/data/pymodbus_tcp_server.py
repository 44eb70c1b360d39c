#!/usr/bin/python3
# An independent Modbus TCP server for the gateway tests: pymodbus serving one station's
# holding registers with its own Modbus TCP framing (MBAP), answering any other unit id with
# exception 0B, as a gateway does for a station that does not respond.
#
# usage: pymodbus_tcp_server.py PORT STATION REG=VALUE...
import logging
import sys

from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
from pymodbus.server import StartTcpServer
from pymodbus.transaction import ModbusSocketFramer


def main():
    port, station = int(sys.argv[1]), int(sys.argv[2])
    values = [0] * 256
    for pair in sys.argv[3:]:
        reg, value = pair.split("=")
        values[int(reg, 16)] = int(value)
    slave = ModbusSlaveContext(hr=ModbusSequentialDataBlock(0, values), zero_mode=True)
    context = ModbusServerContext(slaves={station: slave}, single=False)
    logging.basicConfig(level=logging.CRITICAL)
    print("serving", flush=True)
    StartTcpServer(context=context, framer=ModbusSocketFramer, address=("127.0.0.1", port))


main()

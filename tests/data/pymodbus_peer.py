#!/usr/bin/python3
# An independent Modbus ASCII server for the block tests: pymodbus serving holding
# registers over raw TCP to one station, refusing reads and writes of more than LIMIT
# registers with the standard exception 02 (illegal data address).
#
# usage: pymodbus_peer.py PORT STATION LIMIT REG=VALUE...
import logging
import sys

from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
from pymodbus.server import StartTcpServer
from pymodbus.transaction import ModbusAsciiFramer


class LimitedBlock(ModbusSequentialDataBlock):
    def __init__(self, values, limit):
        super().__init__(0, values)
        self.limit = limit

    def validate(self, address, count=1):
        return count <= self.limit and super().validate(address, count)


def main():
    port, station, limit = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    values = [0] * 256
    for pair in sys.argv[4:]:
        reg, value = pair.split("=")
        values[int(reg, 16)] = int(value)
    block = LimitedBlock(values, limit)
    slave = ModbusSlaveContext(hr=block, zero_mode=True)
    context = ModbusServerContext(slaves={station: slave}, single=False)
    logging.basicConfig(level=logging.CRITICAL)
    print("serving", flush=True)
    StartTcpServer(context=context, framer=ModbusAsciiFramer, address=("127.0.0.1", port))


main()

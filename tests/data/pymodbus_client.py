#!/usr/bin/python3
# A control system in front of a Modbus TCP server: pymodbus's own TCP client. Prints each
# answer on a line of its own ("R0 R1 ..." for a read, "written" for a write, or "exception XX"),
# then "done".
#
# usage: pymodbus_client.py PORT read UNIT START COUNT CYCLES
#        pymodbus_client.py PORT write UNIT REGISTER VALUE
import logging
import sys

from pymodbus.client import ModbusTcpClient


def show(reply, text):
    if reply.isError():
        print("exception %02X" % getattr(reply, "exception_code", 0), flush=True)
    else:
        print(text(reply), flush=True)


def main():
    port, action = int(sys.argv[1]), sys.argv[2]
    numbers = [int(arg) for arg in sys.argv[3:]]
    logging.basicConfig(level=logging.CRITICAL)
    client = ModbusTcpClient("127.0.0.1", port=port, timeout=10, retries=0)
    if not client.connect():
        print("no connection", flush=True)
        return 1
    if action == "read":
        unit, start, count, cycles = numbers
        for _ in range(cycles):
            show(client.read_holding_registers(start, count, slave=unit),
                 lambda reply: " ".join(str(value) for value in reply.registers))
    else:
        unit, register, value = numbers
        show(client.write_register(register, value, slave=unit), lambda reply: "written")
    client.close()
    print("done", flush=True)
    return 0


sys.exit(main())

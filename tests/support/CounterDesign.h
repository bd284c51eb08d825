// A small design for the tests that run the vendor tools: a 4-bit counter as an EDIF netlist
// and its constraints.
#pragma once

// The counter's netlist: ports clk, rst and led(3:0); four flip-flops, four LUTs.
extern const char* const kCounterEdif;
// Locations for all six ports and a 10 ns clock period.
extern const char* const kCounterUcf;

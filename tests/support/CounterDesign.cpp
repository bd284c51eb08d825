/*
 * Defines the two texts the header declares: an EDIF 2 0 0 netlist of the counter and its UCF
 * constraint file. The netlist declares the library cells FDRE, LUT4 and BUFGP in the external
 * UNISIMS library and instantiates them in cell counter of counter_lib. The design statement names
 * that cell as the top.
 */
#include "support/CounterDesign.h"

// The edif delimiter is needed because the rename of led(3:0) contains )" which would end a plain
// R"( string. Two nets are declared: the clk port into clk_BUFGP, and the buffer's output to the C
// input of count_0.
const char* const kCounterEdif = R"edif((edif counter
  (edifVersion 2 0 0)
  (edifLevel 0)
  (keywordMap (keywordLevel 0))
  (external UNISIMS
    (edifLevel 0)
    (technology (numberDefinition))
    (cell FDRE (cellType GENERIC)
      (view view_1 (viewType NETLIST)
        (interface (port C (direction INPUT)) (port CE (direction INPUT)) (port R (direction INPUT))
                   (port D (direction INPUT)) (port Q (direction OUTPUT)))))
    (cell LUT4 (cellType GENERIC)
      (view view_1 (viewType NETLIST)
        (interface (port I0 (direction INPUT)) (port I1 (direction INPUT)) (port I2 (direction INPUT))
                   (port I3 (direction INPUT)) (port O (direction OUTPUT)))))
    (cell BUFGP (cellType GENERIC)
      (view view_1 (viewType NETLIST)
        (interface (port I (direction INPUT)) (port O (direction OUTPUT))))))
  (library counter_lib
    (edifLevel 0)
    (technology (numberDefinition))
    (cell counter (cellType GENERIC)
      (view view_1 (viewType NETLIST)
        (interface
          (port clk (direction INPUT))
          (port rst (direction INPUT))
          (port (array (rename led "led(3:0)") 4) (direction OUTPUT)))
        (contents
          (instance clk_BUFGP (viewRef view_1 (cellRef BUFGP (libraryRef UNISIMS))))
          (instance count_0 (viewRef view_1 (cellRef FDRE (libraryRef UNISIMS))))
          (instance count_1 (viewRef view_1 (cellRef FDRE (libraryRef UNISIMS))))
          (instance count_2 (viewRef view_1 (cellRef FDRE (libraryRef UNISIMS))))
          (instance count_3 (viewRef view_1 (cellRef FDRE (libraryRef UNISIMS))))
          (instance next_0 (viewRef view_1 (cellRef LUT4 (libraryRef UNISIMS))))
          (instance next_1 (viewRef view_1 (cellRef LUT4 (libraryRef UNISIMS))))
          (instance next_2 (viewRef view_1 (cellRef LUT4 (libraryRef UNISIMS))))
          (instance next_3 (viewRef view_1 (cellRef LUT4 (libraryRef UNISIMS))))
          (net clk (joined (portRef clk) (portRef I (instanceRef clk_BUFGP))))
          (net clk_g (joined (portRef O (instanceRef clk_BUFGP)) (portRef C (instanceRef count_0))))))))
  (design counter (cellRef counter (libraryRef counter_lib))))
)edif";

// The bus bits are written in angle brackets, led<0> to led<3>, for the EDIF array renamed
// led(3:0). TNM_NET places the clk net in group clk, and TIMESPEC TS_clk gives that group a 10 ns
// period with 50% high time.
const char* const kCounterUcf = R"(# Nexys-style pin-out of the counter
NET "clk" LOC = E3 | IOSTANDARD = LVCMOS33;
NET "clk" TNM_NET = "clk";
TIMESPEC "TS_clk" = PERIOD "clk" 10 ns HIGH 50%;
NET "rst" LOC = C12 | IOSTANDARD = LVCMOS33;
NET "led<0>" LOC = H17 | IOSTANDARD = LVCMOS33;
NET "led<1>" LOC = K15 | IOSTANDARD = LVCMOS33;
NET "led<2>" LOC = J13 | IOSTANDARD = LVCMOS33;
NET "led<3>" LOC = N14 | IOSTANDARD = LVCMOS33;
)";

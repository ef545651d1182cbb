# The command lines of Zavoduzad-range and the range_table() arguments that
# ask for the same table: the R package's tests compare the two, cell by cell,
# on every fixture (r/tests/testthat/test-range-table.R; scripts/r-check.sh
# names this file in ZAVODUZAD_RANGE_CASES). Kept here, beside the commands'
# tests, since the package itself speaks in R arguments only.
range_table_cases <- list(
  list(command = character(), r = list()),
  list(command = c("--edge", "0.1,Y,high", "--edge", "0.5,X,low", "--shifts"),
       r = list(edges = c("0.1,Y,high", "0.5,X,low"), shifts = TRUE)),
  list(command = c("--smooth", "median:3", "--shifts"),
       r = list(smoothing = "median", window = 3, shifts = TRUE)),
  list(command = c("--smooth", "sma:2", "--clean", "2"),
       r = list(smoothing = "sma", window = 2, clean = 2)),
  list(command = c("--smooth", "exp:0.3", "--edge", "0.25,Y,low"),
       r = list(smoothing = "exp", alpha = 0.3, edges = "0.25,Y,low")),
  list(command = c("--mcp-percent", "95", "--mcp-percent", "50", "--wkt"),
       r = list(mcp_percent = c(95, 50), wkt = TRUE)),
  list(command = c("--wkt", "--clean", "2", "--mcp-percent", "100"),
       r = list(wkt = TRUE, clean = 2, mcp_percent = 100)),
  list(command = c("--mcp-percent", "0.5"), r = list(mcp_percent = 0.5)),
  list(command = c("--km", "--edge", "0.1,Y,high", "--shifts", "--mcp-percent", "50", "--wkt"),
       r = list(km = TRUE, edges = "0.1,Y,high", shifts = TRUE, mcp_percent = 50, wkt = TRUE)),
  list(command = c("--ellipse", "--shifts"), r = list(ellipse = TRUE, shifts = TRUE)),
  list(command = c("--ellipse", "--wkt", "--smooth", "sma:2", "--clean", "2"),
       r = list(ellipse = TRUE, wkt = TRUE, smoothing = "sma", window = 2, clean = 2)),
  list(command = c("--km", "--ellipse", "--wkt"), r = list(km = TRUE, ellipse = TRUE, wkt = TRUE)),
  list(command = c("--baseline", "first", "--occupied-above", "5", "--wkt"),
       r = list(baseline = "first", occupied_above = 5, wkt = TRUE)),
  list(command = c("--baseline", "2003", "--clean", "1"), r = list(baseline = 2003, clean = 1)),
  list(command = c("--occupied-above", "0.5", "--mcp-percent", "50", "--baseline", "first"),
       r = list(occupied_above = 0.5, mcp_percent = 50, baseline = "first"))
)

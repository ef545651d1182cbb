test_that("wkt gives each year's MCP as the command's text, NA where no patch is occupied", {
  table <- range_table(example_file(), 2000, wkt = TRUE)
  expect_identical(names(table)[[length(table)]], "mcp_wkt")
  expect_identical(table$mcp_wkt[1:5], c(
    NA, "POINT (10 10)", "LINESTRING (0 0, 20 0)", "LINESTRING (0 0, 20 0)",
    "POLYGON ((0 0, 20 0, 20 20, 0 20, 0 0))"
  ))
  # The other columns are those of the table without it.
  expect_identical(table[, names(table) != "mcp_wkt"], range_table(example_file(), 2000))
  # Text even for a file without years.
  empty <- range_table(fixture("corpus", "zero_time_steps.mp"), 2000, wkt = TRUE)
  expect_identical(empty$mcp_wkt, character())
})

test_that("mcp_percent gives the README's worked example", {
  table <- range_table(fixture("range", "outlier.mp"), 2000, mcp_percent = c(80, 60, 100))
  expect_identical(names(table)[5:8], c("mcp_area", "mcp_area_80", "mcp_area_60", "mcp_area_100"))
  expect_identical(table$mcp_area_80, c(19.5, 4.5, 0))
  expect_identical(table$mcp_area_60, c(4.5, 0, 0))
  expect_identical(table$mcp_area_100, table$mcp_area)
  # A share that is no short decimal names its column in its shortest text.
  third <- range_table(fixture("range", "outlier.mp"), 2000, mcp_percent = 100 / 3)
  expect_true("mcp_area_33.333333333333336" %in% names(third))
})

test_that("mcp_percent values all at most 1 warn that the scale is 0-100, and still count", {
  file <- fixture("range", "outlier.mp")
  expect_warning(
    table <- range_table(file, 2000, mcp_percent = 0.95),
    paste("'mcp_percent' is on a 0-100 scale: 0.95 keeps 0.95 % of each year's occupied",
          "patches; did you mean 95?"),
    fixed = TRUE
  )
  expect_true("mcp_area_0.95" %in% names(table))
  expect_warning(
    range_table(file, 2000, mcp_percent = c(1, 0.57, 0.001)),
    "1, 0.57 and 0.001 keep 1 %, 0.57 % and 0.001 % of each year's occupied patches; did you mean 100, 57 and 0.1?",
    fixed = TRUE
  )
  # One value above 1 shows that the scale is known.
  expect_warning(range_table(file, 2000, mcp_percent = c(0.5, 50)), NA)
  expect_warning(range_table(file, 2000, mcp_percent = 1.5), NA)
  skip_if_not_installed("sf")
  expect_warning(range_sf(file, 2000, mcp_percent = 0.5), "did you mean 50?", fixed = TRUE)
})

test_that("range_sf gives the table with the shapes as sf geometries of area mcp_area", {
  skip_if_not_installed("sf")
  shapes <- 0L
  for (file in all_mp_files()) {
    table <- tryCatch(range_table(file, 2000, mcp_percent = 95), zavoduzad_error = function(e) NULL)
    if (is.null(table)) next
    ranges <- range_sf(file, 2000, mcp_percent = 95)
    expect_s3_class(ranges, "sf")
    expect_identical(attr(ranges, "sf_column"), "mcp")
    expect_identical(sf::st_drop_geometry(ranges), as.data.frame(unclass(table)), info = file)
    kinds <- as.character(sf::st_geometry_type(ranges))
    expect_identical(kinds == "GEOMETRYCOLLECTION", table$occupied_patches == 0L, info = file)
    expect_true(all(kinds[table$mcp_area > 0] == "POLYGON"), info = file)
    # The areas as GEOS measures them, as close as rounding lets two sums of
    # products be: GEOS sums the products x * y of the corners in doubles, so
    # its error grows with them (a sliver far from the origin, at x near
    # 1e308, loses every digit there); beyond the range of doubles only the
    # library's is exact.
    areas <- as.numeric(sf::st_area(ranges))
    products <- vapply(sf::st_geometry(ranges), function(shape) {
      corners <- tryCatch(sf::st_coordinates(shape), error = function(e) NULL)
      if (is.null(corners) || nrow(corners) == 0L) return(0)
      nrow(corners) * max(abs(corners[, 1L])) * max(abs(corners[, 2L]))
    }, numeric(1L))
    finite <- is.finite(table$mcp_area) & is.finite(areas) & is.finite(products)
    expect_true(all(abs(areas[finite] - table$mcp_area[finite]) <=
                      1e-9 * abs(table$mcp_area[finite]) + 1e-14 * products[finite] + 1e-300),
                info = file)
    shapes <- shapes + sum(kinds != "GEOMETRYCOLLECTION")
  }
  expect_gt(shapes, 50L)
})

test_that("range_sf's shapes hold corners only, so that sf measures mcp_area to the bit", {
  skip_if_not_installed("sf")
  # Patch A lies inside the bottom edge of the hull of 2000 and 2001.
  file <- fixture("range", "edge_point.mp")
  ranges <- range_sf(file, 2000)
  expect_identical(ranges$mcp_area, c(4, 3, 3, 0))
  expect_identical(as.numeric(sf::st_area(ranges)), ranges$mcp_area)
  expect_identical(range_table(file, 2000, wkt = TRUE)$mcp_wkt[1:2], c(
    "POLYGON ((0 0, 3 0, 3 1, 1 2, 0 0))", "POLYGON ((0 0, 3 0, 1 2, 0 0))"
  ))
})

test_that("range_sf without sf is an argument error that says what to install", {
  failure <- condition_of(zavoduzad:::need_package("zavoduzad.no.such.package", "range_sf()",
                                                   quote(range_sf("a.mp", 2000))))
  expect_s3_class(failure, "zavoduzad_argument_error")
  expect_identical(conditionMessage(failure), paste0(
    "range_sf() needs the package 'zavoduzad.no.such.package', which is not installed: ",
    "install.packages(\"zavoduzad.no.such.package\")"
  ))
})

test_that("range_sf sets the coordinate reference system that crs names, none by default", {
  skip_if_not_installed("sf")
  file <- fixture("range", "edge_point.mp")
  expect_true(is.na(sf::st_crs(range_sf(file, 2000))))
  for (crs in list(3035, "EPSG:3035", sf::st_crs(3035))) {
    ranges <- range_sf(file, 2000, crs = crs)
    expect_identical(sf::st_crs(ranges), sf::st_crs(3035))
    expect_identical(sf::st_crs(ranges$mcp), sf::st_crs(3035))
    # The shapes stay those of the file: only their reference changes.
    expect_identical(sf::st_as_text(ranges$mcp), sf::st_as_text(range_sf(file, 2000)$mcp))
  }
  failure <- condition_of(range_sf(file, 2000, crs = "no such system"))
  expect_s3_class(failure, "zavoduzad_argument_error")
  expect_match(conditionMessage(failure), "^'crs' is not a coordinate reference system: ")
})

# moving_ellipse.mp, worked out by hand in the command's tests
# (tests/app/RangeCliTest.cpp) and in docs/range-table.md: the weighted
# centroid goes (0, 0), (3, 4), (3, -4), (3, -4), (0, 0), none.
test_that("shifts give distance and bearing, ellipse the population's ellipse", {
  table <- range_table(fixture("range", "moving_ellipse.mp"), 2000, shifts = TRUE,
                       ellipse = TRUE)
  expect_identical(names(table)[14:21], c(
    "shift_distance", "shift_bearing", "drift_distance", "drift_bearing",
    "ellipse_major", "ellipse_minor", "ellipse_bearing", "ellipse_area"
  ))
  expect_identical(table$shift_distance, c(NA, 5, 8, 0, 5, NA))
  expect_equal(table$shift_bearing, c(NA, atan2(3, 4) * 180 / pi, 180, NA,
                                      360 - atan2(3, 4) * 180 / pi, NA), tolerance = 1e-15)
  expect_identical(table$drift_distance, c(0, 5, 5, 5, 0, NA))
  # Variances 2 and 0.5 (2000); eigenvalues 4 and 1 along (1, 1) (2001); a
  # line of variance 50 along (3, -4) (2002); one patch (2003); a line along
  # x (2004); nothing (2005).
  expect_equal(table$ellipse_major, c(sqrt(2), 2, sqrt(50), 0, 2, NA), tolerance = 1e-15)
  expect_identical(table$ellipse_minor[2:5], c(1, 0, 0, 0))
  expect_equal(table$ellipse_bearing, c(90, 45, 180 - atan2(3, 4) * 180 / pi, NA, 90, NA),
               tolerance = 1e-15)
  expect_equal(table$ellipse_area, c(pi, 2 * pi, 0, 0, 0, NA), tolerance = 1e-15)
  expect_error(range_table(fixture("range", "moving_ellipse.mp"), 2000, ellipse = "yes"),
               class = "zavoduzad_argument_error")
})

test_that("range_sf with ellipse = TRUE adds the ellipses as a second geometry", {
  skip_if_not_installed("sf")
  file <- fixture("range", "moving_ellipse.mp")
  ranges <- range_sf(file, 2000, ellipse = TRUE)
  expect_identical(attr(ranges, "sf_column"), "mcp")
  expect_s3_class(ranges$ellipse, "sfc")
  expect_false("ellipse_wkt" %in% names(ranges))
  expect_identical(as.character(sf::st_geometry_type(ranges$ellipse)),
                   c("POLYGON", "POLYGON", "LINESTRING", "POINT", "LINESTRING",
                     "GEOMETRYCOLLECTION"))
  # 72 corners: the area of the ellipse times 72 / (2 pi) sin(2 pi / 72).
  areas <- as.numeric(sf::st_area(ranges$ellipse))
  expect_equal(areas[1:2], c(pi, 2 * pi) * 36 / pi * sin(pi / 36), tolerance = 1e-12)
  expect_identical(sf::st_as_text(ranges$ellipse[[4L]]), "POINT (3 -4)")
})

library(testthat)
library(zavoduzad)

test_check("zavoduzad")

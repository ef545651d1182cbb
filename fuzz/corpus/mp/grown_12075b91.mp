K7om4

1

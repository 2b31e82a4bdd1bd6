# Read by CTest after the window tests are discovered: they open a window, so they run without leak
# detection.
set_tests_properties(${game_arsenal_window_test_TESTS} ${game_missions_window_test_TESTS}
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")

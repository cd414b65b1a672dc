// The application library is assembled from the files beside this one.
